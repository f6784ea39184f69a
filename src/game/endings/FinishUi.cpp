// The buttons of the car ending's win screen.
#include "game/endings/EndScreen.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class FinishUi : public Behaviour {
  public:
    void ButtonMainMenu() { backToMainMenu(*this); }
    void RateGame() { rateTheGame(*this); }
};

HH_SCRIPT(FinishUi) {
    t.op("ButtonMainMenu", &FinishUi::ButtonMainMenu);
    t.op("RateGame", &FinishUi::RateGame);
}

}  // namespace hh::game
