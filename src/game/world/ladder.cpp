// The ladder up to the loft. The climbing view starts at one fixed point of
// the house, whatever ladder was tapped, and only from below: up there a tap
// does nothing.
#include "game/world/Obstacle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

namespace {
constexpr float kTopHeight = 3.0f;  // the player's y from which the climb no longer starts
}

class ladder : public Obstacle {
  public:
    Vec3 CameraLadderDefaultPos;

    ladder() : Obstacle({TapRule{5.0f}, nullptr, nullptr, HintRequest::None}) {}

    void onCreate() override {
        Obstacle::onCreate();
        CameraLadderDefaultPos = {-89.54f, 2.2f, -90.31f};
    }
    void TakeObject() override {
        const GameObject* p = Player.get();
        if (!p || p->transform().position().y >= kTopHeight) return;
        gameObject().scene().instantiate("CameraLaddern", CameraLadderDefaultPos, Quat::euler({0, 90, 0}));
    }
};

HH_SCRIPT(ladder) {
    describeObstacle(t);
    t.field("CameraLadderDefaultPos", &ladder::CameraLadderDefaultPos);
    describeTakeObject(t);
}

}  // namespace hh::game
