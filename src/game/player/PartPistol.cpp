// One of the two parts of the stun gun, lying in the world.
#include "game/state/GameRun.h"
#include "game/world/Hints.h"
#include "game/world/PickUp.h"

namespace hh::game {

class PartPistol : public PickUp {
  public:
    PartPistol() : PickUp(kPickUpReach) {}

    void TakeObject() override {
        Scene& scene = gameObject().scene();
        int& parts = globals(engine()).PartPistol;
        parts += 1;
        ShowHintText(scene, parts == 1 ? "Text9" : "Text10");
        scene.destroy(gameObject());
    }
};

HH_SCRIPT(PartPistol) {
    describePickUp(t, false);
}

}  // namespace hh::game
