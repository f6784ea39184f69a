// A door hinged about its horizontal axis (a hatch, a flap). A locked one
// never opens for the player; an antagonist bumping into it flips it either
// way, so one running into an open hatch slams it shut.
#include "game/world/DoorLeaf.h"

namespace hh::game {

namespace {
constexpr DoorKind kDoorV2{.hinge = Hinge::Level};
}

class DoorV2 : public DoorLeaf {
  public:
    bool Lock = false;
    float AngleX = 0;  // pitch when closed, taken on creation

    DoorV2() : DoorLeaf(kDoorV2, AngleX) {}
    void onPress() override {
        if (!Lock) DoorLeaf::onPress();
    }
    void onRelease() override {
        if (!Lock) DoorLeaf::onRelease();
    }
    void onContact(GameObject& other) override {
        if (isBot(other)) OpenClose();
    }
};

HH_SCRIPT(DoorV2) {
    describeDoorLeaf(t);
    t.field("Lock", &DoorV2::Lock);
    t.field("AngleX", &DoorV2::AngleX);
}

}  // namespace hh::game
