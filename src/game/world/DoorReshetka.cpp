// The metal grate. The crowbar must be in hand from the press to the release;
// once pried off it falls flat, loses its collider and stays down for good.
#include "game/world/DoorLeaf.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"

namespace hh::game {

namespace {
constexpr float kDrop = 0.62f;  // scene units down when it falls
constexpr DoorKind kDoorReshetka{.hinge = Hinge::Level,
                                 .tool = "Crowbar",
                                 .missing = "Text20",
                                 .toolAtRelease = true,
                                 .sound = "Sound/OpenMetal"};
}  // namespace

class DoorReshetka : public DoorLeaf {
  public:
    float AngleX = 0;

    DoorReshetka() : DoorLeaf(kDoorReshetka, AngleX) {}

  protected:
    // Put back, it stays where it fell.
    void move(bool open) override {
        if (!open) return;
        turn(true);
        transform().translate({0, -kDrop, 0});
        if (auto* box = gameObject().getComponent<BoxCollider>()) box->setEnabled(false);
    }
};

HH_SCRIPT(DoorReshetka) {
    describeDoorLeaf(t);
    t.field("AngleX", &DoorReshetka::AngleX);
}

}  // namespace hh::game
