// The piece of meat lying in the world ("gm_meat"): tapped within reach, it
// goes into the player's hand. The held-item script hides it and parks it
// where the dog can still smell it.
#include "game/state/GameRun.h"
#include "game/world/TapRule.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace hh::game {

namespace {
constexpr TapRule kTap{3.0f};
}

class meat : public Behaviour {
  public:
    ObjectRef Player;
    float clickTime = 0;

    void onCreate() override { Player = findPlayer(*this); }
    void onPress() override { kTap.press(*this, Player, clickTime); }
    void onRelease() override {
        if (kTap.release(*this, Player, clickTime)) TakeObject();
    }
    void TakeObject() { globals(engine()).SelectObject = "meat"; }
};

HH_SCRIPT(meat) {
    t.field("Player", &meat::Player);
    t.field("clickTime", &meat::clickTime);
    t.op("TakeObject", &meat::TakeObject);
}

}  // namespace hh::game
