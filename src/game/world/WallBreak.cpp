// The thin wall knocked down with the hammer. Always loud: there is no way
// to break a wall quietly.
#include "game/world/DoorParts.h"
#include "game/world/Obstacle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

class WallBreak : public Obstacle {
  public:
    WallBreak() : Obstacle({TapRule{5.0f}, "Molotok", "Text15", HintRequest::Show}) {}

    void TakeObject() override {
        Scene& scene = gameObject().scene();
        playSound(gameObject(), "Sound/wallBreak");
        makeNoise();
        scene.instantiate("WallEmu", transform().position() + Vec3{0.26f, 1.5f, 0}, Quat::identity());
        scene.destroy(gameObject());
    }
};

HH_SCRIPT(WallBreak) {
    describeObstacle(t);
    describeTakeObject(t);
}

}  // namespace hh::game
