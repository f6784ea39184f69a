/*
 * Carries a tap from press to swing: onPress() passes on the reach and the tool check, onRelease()
 * calls OpenClose(), and swing() inverts Open, moves the leaf and updates its colliders.
 * remember() must run first, since turn() works from the angles it stores.
 */
#include "game/world/DoorLeaf.h"

#include "game/state/GameRun.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"

namespace hh::game {

void DoorLeaf::remember() {
    Player = findPlayer(*this);
    placed_ = transform().eulerAngles();
    // closed_ refers to the derived class's own field, so this fills in AngleY or AngleX.
    closed_ = kind_.hinge == Hinge::Upright ? placed_.y : placed_.x;
    holdBack();
}

void DoorLeaf::onPress() {
    pressWithTool(*this, Player, clickTime, kDoorReach, holdsTool(), HintRequest::Show, kind_.missing);
}

void DoorLeaf::onRelease() {
    if (kind_.toolAtRelease && !holdsTool()) return;
    if (kDoorReach.release(*this, Player, clickTime)) OpenClose();
}

void DoorLeaf::OpenClose() {
    swing();
    if (kind_.sound) playSoundAt(gameObject(), kind_.sound, transform().position());
}

void DoorLeaf::swing() {
    Open = !Open;
    move(Open);
    holdBack();
}

void DoorLeaf::holdBack() {
    for (auto& c : gameObject().components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->nav == "obstacle")
            if (collider->enabled() == Open) collider->setEnabled(!Open);
}

void DoorLeaf::turn(bool open) {
    // With a closed angle of 30 and Angle at 90, open gives 120 and closing gives 30 again, so
    // repeated swings do not drift.
    const float angle = open ? closed_ + Angle : closed_;
    Vec3 e = placed_;
    (kind_.hinge == Hinge::Upright ? e.y : e.x) = angle;
    transform().setEulerAngles(e);
}

bool DoorLeaf::holdsTool() const {
    return !kind_.tool || globals(engine()).SelectObject == kind_.tool;
}

}  // namespace hh::game
