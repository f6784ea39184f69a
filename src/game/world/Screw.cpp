/*
 * Counts a group's screws out in a shared global and, at the fourth, lets go of what they held.
 * Each screw taken destroys itself; the last one first gives the held object a moving body and a
 * timed removal.
 */
#include "game/world/Screw.h"

#include "game/state/GameRun.h"
#include "game/world/Destroy.h"
#include "game/world/DoorParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

namespace hh::game {

namespace {
constexpr int kScrewsPerGroup = 4;
constexpr float kKick = 100.0f;     // newtons along the player's facing, over one physics step
constexpr float kGoneAfter = 2.0f;  // seconds
}  // namespace

void Screw::TakeObject() {
    int& out = globals(engine()).*group_.counter;
    ++out;
    if (out >= kScrewsPerGroup) setLoose();
    // Comes last because setLoose still needs this object for its scene and crash sound.
    gameObject().scene().destroy(gameObject());
}

void Screw::setLoose() {
    GameObject* held = gameObject().scene().find(group_.held);
    if (!held) return;
    Rigidbody* body = held->getComponent<Rigidbody>();
    if (!body) body = &held->addComponent<Rigidbody>();
    if (body->isKinematic()) body->setKinematic(false);
    if (group_.kicked) {
        if (const GameObject* p = Player.get()) body->addForce(p->transform().forward() * kKick);
    }
    // A Destroy already on the object keeps its own timer.
    if (!held->getComponent<Destroy>()) held->addComponent<Destroy>().DestroyTimer = kGoneAfter;
    if (group_.kicked) playSound(gameObject(), "sound/SoundDoorCrash");
}

}  // namespace hh::game
