/*
 * Gates the shared leaf's swing on a string in the game state: CODE writes "OPEN" there once the
 * typed keys match, and from then on OpenClose() behaves as in DoorLeaf.
 */
#include "game/world/DoorCode.h"

#include "game/state/GameRun.h"

namespace hh::game {

namespace {
constexpr DoorKind kDoorCode{.hinge = Hinge::Upright, .sound = "Sound/SoundDoor2"};
}

DoorCode::DoorCode() : DoorLeaf(kDoorCode, AngleY) {}

void DoorCode::OpenClose() {
    if (globals(engine()).CODEnumberGenerateOpen == "OPEN") DoorLeaf::OpenClose();
}

HH_SCRIPT(DoorCode) {
    describeDoorLeaf(t);
    t.field("Lock", &DoorCode::Lock);
    t.field("LockNameKey", &DoorCode::LockNameKey);
    t.field("AngleY", &DoorCode::AngleY);
}

}  // namespace hh::game
