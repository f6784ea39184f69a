// The hole in the floor, mended with the board. The hole keeps its collider
// (the board now lies on it) and only stops showing itself; with "set_wood"
// in place the player script treats the board as used up.
#include "game/OwnMeshes.h"
#include "game/state/GameRun.h"
#include "game/world/Obstacle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

class ActionWood : public Obstacle {
  public:
    ObjectRef set_wood;

    ActionWood() : Obstacle({TapRule{3.0f}, "Wood", nullptr, HintRequest::None}) {}

    void onCreate() override {
        Obstacle::onCreate();
        takeHidden(set_wood, "set_wood");
    }
    void TakeObject() override {
        globals(engine()).SelectObject = "";
        showMeshes(gameObject(), false);
        reveal(set_wood);
    }
};

HH_SCRIPT(ActionWood) {
    describeObstacle(t);
    t.field("set_wood", &ActionWood::set_wood);
    describeTakeObject(t);
}

}  // namespace hh::game
