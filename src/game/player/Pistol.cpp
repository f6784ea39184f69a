// The assembled stun gun lying in the world (its ground model "gm_Pistol").
// Guarded: the drop button that has just put the gun down in front of the
// player does not pick it up again with the same touch.
#include "game/state/GameRun.h"
#include "game/world/Hints.h"
#include "game/world/PickUp.h"

namespace hh::game {

class Pistol : public ItemPickUp {
  public:
    int StateText = 0;  // 1 once the first pick-up's message has been shown

    Pistol() : ItemPickUp("Pistol", kGuardedPickUpReach) {}

    void TakeObject() override {
        ItemPickUp::TakeObject();
        if (StateText != 0) return;
        StateText = 1;
        ShowHintText(gameObject().scene(), "Text3");
    }
};

HH_SCRIPT(Pistol) {
    describePickUp(t, true);
    t.field("StateText", &Pistol::StateText);
}

}  // namespace hh::game
