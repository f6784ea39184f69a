// The board nailed across the way. Sawn off, it leaves the loose board
// "gm_wood" lying there to be picked up.
#include "game/world/Obstacle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

class Wood : public Obstacle {
  public:
    ObjectRef gm_wood;

    Wood() : Obstacle({TapRule{8.0f}, "Saw", "Text8", HintRequest::Show}) {}

    void onCreate() override {
        Obstacle::onCreate();
        takeHidden(gm_wood, "gm_wood");
    }
    void TakeObject() override {
        reveal(gm_wood);
        gameObject().scene().destroy(gameObject());
    }
};

HH_SCRIPT(Wood) {
    describeObstacle(t);
    t.field("gm_wood", &Wood::gm_wood);
    describeTakeObject(t);
}

}  // namespace hh::game
