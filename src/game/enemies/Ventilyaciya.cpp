// Inside the ventilation shaft the player cannot stand up, so the crouch
// and stand buttons go away until the player is out again.
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class Ventilyaciya : public Behaviour {
  public:
    void onTriggerEnter(GameObject& other) override {
        if (other.compareTag("Player")) globals(engine()).tCanvasUpDown = 1;
    }
    void onTriggerExit(GameObject& other) override {
        if (other.compareTag("Player")) globals(engine()).tCanvasUpDown = 0;
    }
};

HH_SCRIPT(Ventilyaciya) {}

}  // namespace hh::game
