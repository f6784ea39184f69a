#include "game/world/Door.h"

#include "game/state/GameRun.h"
#include "platform/core/GameObject.h"

namespace hh::game {

namespace {
constexpr DoorKind kDoor{.hinge = Hinge::Upright};
}

Door::Door() : DoorLeaf(kDoor, AngleY) {}

void Door::onPress() {
    if (Lock) {
        // The rattle of a locked door carries across the room; the key only
        // works from close by.
        if (LockNameKey != globals(engine()).SelectObject) {
            playSound(gameObject(), "Sound/doorClose");
            return;
        }
        if (kDoorReach.press(*this, Player, clickTime)) Lock = false;
        return;
    }
    DoorLeaf::onPress();
}

void Door::OpenClose() {
    swing();
    if (typeGO == "door")
        playSoundAt(gameObject(), "Sound/SoundDoor2", transform().position());
    else
        playSound(gameObject(), "Sound/doorOpen");
}

void Door::letIn(GameObject& other) {
    if (isBot(other) && !Open) OpenClose();
}

HH_SCRIPT(Door) {
    describeDoor(t);
}

}  // namespace hh::game
