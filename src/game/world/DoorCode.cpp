// The door behind the keypad. Until the code has been typed a tap on it does
// nothing at all, not even a sound; the antagonists never open it.
#include <string>

#include "game/state/GameRun.h"
#include "game/world/DoorLeaf.h"

namespace hh::game {

namespace {
constexpr DoorKind kDoorCode{.hinge = Hinge::Upright, .sound = "Sound/SoundDoor2"};
}

class DoorCode : public DoorLeaf {
  public:
    bool Lock = false;
    std::string LockNameKey;
    float AngleY = 0;

    DoorCode() : DoorLeaf(kDoorCode, AngleY) {}
    void OpenClose() override {
        if (globals(engine()).CODEnumberGenerateOpen == "OPEN") DoorLeaf::OpenClose();
    }
};

HH_SCRIPT(DoorCode) {
    describeDoorLeaf(t);
    t.field("Lock", &DoorCode::Lock);
    t.field("LockNameKey", &DoorCode::LockNameKey);
    t.field("AngleY", &DoorCode::AngleY);
}

}  // namespace hh::game
