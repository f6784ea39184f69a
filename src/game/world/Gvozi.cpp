// The nails: never held. Taking them counts in the game state for the broken
// ladder and removes them for good.
#include "game/state/GameRun.h"
#include "game/world/Hints.h"
#include "game/world/PickUp.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

class Gvozi : public PickUp {
  public:
    Gvozi() : PickUp(kPickUpReach) {}

    void TakeObject() override {
        Scene& scene = gameObject().scene();
        ShowHintText(scene, "Text45");
        globals(engine()).game2_Gvozdi = 1;
        scene.destroy(gameObject());
    }
};

HH_SCRIPT(Gvozi) {
    describePickUp(t, false);
}

}  // namespace hh::game
