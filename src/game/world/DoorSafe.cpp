// The safe's door. Its screws come out with a screwdriver: held at the press,
// it opens the door and, held again, closes it. The door swings about its
// own centre and slides sideways along x so that it ends up beside the
// opening, hanging on its hinge.
#include "game/world/DoorLeaf.h"
#include "platform/core/GameObject.h"

namespace hh::game {

namespace {
constexpr float kSlide = 1.34f;  // world x, scene units
constexpr DoorKind kDoorSafe{
    .hinge = Hinge::Upright, .tool = "Screwdriver", .missing = "Text12", .sound = "Sound/safeclick"};
}  // namespace

class DoorSafe : public DoorLeaf {
  public:
    bool Lock = false;
    float AngleY = 0;

    DoorSafe() : DoorLeaf(kDoorSafe, AngleY) { Angle = -90; }

  protected:
    void move(bool open) override {
        turn(open);
        transform().translate({open ? kSlide : -kSlide, 0, 0});
    }
};

HH_SCRIPT(DoorSafe) {
    describeDoorLeaf(t);
    t.field("Lock", &DoorSafe::Lock);
    t.field("AngleY", &DoorSafe::AngleY);
}

}  // namespace hh::game
