#include "game/world/Door.h"

#include "game/state/GameRun.h"
#include "platform/core/GameObject.h"

namespace hh::game {

void Door::onCreate() {
    remember();
}

void Door::remember() {
    Player = findPlayer(*this);
    placed_ = transform().eulerAngles();
    AngleY = placed_.y;
}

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
    kDoorReach.press(*this, Player, clickTime);
}

void Door::onRelease() {
    if (kDoorReach.release(*this, Player, clickTime)) OpenClose();
}

void Door::OpenClose() {
    bool wasOpen = Open;
    Open = !Open;
    turn(!wasOpen);
    if (typeGO == "door")
        playSoundAt(gameObject(), "Sound/SoundDoor2", transform().position());
    else
        playSound(gameObject(), "Sound/doorOpen");
}

void Door::turn(bool open) {
    transform().setEulerAngles({placed_.x, open ? AngleY + Angle : AngleY, placed_.z});
}

void Door::letIn(GameObject& other) {
    if (isBot(other) && !Open) OpenClose();
}

HH_SCRIPT(Door) {
    describeDoor(t);
}

}  // namespace hh::game
