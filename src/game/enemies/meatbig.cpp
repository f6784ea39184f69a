// The carcass: with the knife in hand, a tap cuts the one piece of meat from
// it, which is moved back below the carcass each time. It is never used up.
#include "game/world/Obstacle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

class meatbig : public Obstacle {
  public:
    meatbig() : Obstacle({TapRule{3.0f}, "Knife", "Text49", HintRequest::Show}) {}

    void TakeObject() override {
        Scene& scene = gameObject().scene();
        scene.instantiate("Sound/SoundPut", transform().position(), Quat::identity());
        if (GameObject* piece = scene.find("gm_meat"))
            piece->transform().setPosition(transform().position() - Vec3{0, 1.0f, 0});
    }
};

HH_SCRIPT(meatbig) {
    describeObstacle(t);
    describeTakeObject(t);
}

}  // namespace hh::game
