/*
 * Passes a component's settings, forces and velocity queries on to the physics body its object has
 * at that moment. No body id is kept: each call looks it up again through bodyOf, and without a
 * body writes reach no world and reads give zero. Settings stay in the component's own fields, so
 * they can be set before a body exists. Activation, deactivation and removal update participating_
 * first and then notify the physics system.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh {

namespace {
// The world and the body forces act on, if both exist.
PhysicsWorld* bodyOf(const Rigidbody& rb, BodyId& id, bool attached) {
    // Scene data can set fields before the component is attached, so this test comes before
    // gameObject() is used.
    if (!attached) return nullptr;
    PhysicsSystem* s = PhysicsSystem::of(rb.gameObject());
    if (!s) return nullptr;
    // `id` is overwritten even when the result is null; callers may use it only after checking the
    // returned world.
    id = s->dynamicBody(rb.gameObject());
    return id ? s->world() : nullptr;
}
}  // namespace

const ForceMode Rigidbody::Force = ForceMode::Force;
const ForceMode Rigidbody::Acceleration = ForceMode::Acceleration;
const ForceMode Rigidbody::Impulse = ForceMode::Impulse;
const ForceMode Rigidbody::VelocityChange = ForceMode::VelocityChange;

void Rigidbody::onActivate() {
    participating_ = true;
    if (PhysicsSystem* s = PhysicsSystem::of(gameObject())) s->refresh(gameObject());
}

void Rigidbody::onDeactivate() {
    participating_ = false;
    if (PhysicsSystem* s = PhysicsSystem::of(gameObject())) s->refresh(gameObject());
}

void Rigidbody::onRemove() {
    participating_ = false;
    if (PhysicsSystem* s = PhysicsSystem::of(gameObject())) s->forget(gameObject());
}

void Rigidbody::setKinematic(bool kinematic) {
    // Setting the same value again must not reach setKind(), which restarts the velocities at
    // zero.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    BodyId id;
    if (PhysicsWorld* w = bodyOf(*this, id, attached_)) {
        // A body switched to dynamic starts from where its transform is now.
        if (!kinematic) PhysicsSystem::of(gameObject())->syncTransforms();
        // Both velocities are lost here, so a launch speed has to be set after the switch to
        // dynamic.
        w->setKind(id, kinematic ? BodyKind::Kinematic : BodyKind::Dynamic);
    }
}

void Rigidbody::apply() {
    BodyId id;
    if (PhysicsWorld* w = bodyOf(*this, id, attached_)) {
        // With mass 5 and then -1, the field reads -1 but the body keeps 5; a drag of -0.5 reaches
        // it as 0.
        if (mass > 0) w->setMass(id, mass);
        w->setDrag(id, drag < 0 ? 0 : drag, angularDrag < 0 ? 0 : angularDrag);
        w->setUseGravity(id, useGravity);
    }
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    BodyId id;
    // Without a body the force is dropped, not saved for a later one.
    if (PhysicsWorld* w = bodyOf(*this, id, attached_)) w->addForce(id, force, mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 point, ForceMode mode) {
    BodyId id;
    if (PhysicsWorld* w = bodyOf(*this, id, attached_)) w->addForceAtPosition(id, force, point, mode);
}

Vec3 Rigidbody::velocity() const {
    BodyId id;
    PhysicsWorld* w = bodyOf(*this, id, attached_);
    return w ? w->linearVelocity(id) : Vec3{};
}

void Rigidbody::setVelocity(Vec3 v) {
    BodyId id;
    if (PhysicsWorld* w = bodyOf(*this, id, attached_)) w->setLinearVelocity(id, v);
}

Vec3 Rigidbody::angularVelocity() const {
    BodyId id;
    PhysicsWorld* w = bodyOf(*this, id, attached_);
    return w ? w->angularVelocity(id) : Vec3{};
}

HH_COMPONENT(Rigidbody, "Rigidbody") {
    t.property<float>(
        "mass", [](const Rigidbody& r) { return r.mass; },
        [](Rigidbody& r, float v) {
            r.mass = v;
            r.apply();
        });
    t.property<float>(
        "drag", [](const Rigidbody& r) { return r.drag; },
        [](Rigidbody& r, float v) {
            r.drag = v;
            r.apply();
        });
    t.property<float>(
        "angularDrag", [](const Rigidbody& r) { return r.angularDrag; },
        [](Rigidbody& r, float v) {
            r.angularDrag = v;
            r.apply();
        });
    t.property<bool>(
        "useGravity", [](const Rigidbody& r) { return r.useGravity; },
        [](Rigidbody& r, bool v) {
            r.useGravity = v;
            r.apply();
        });
    // Goes through setKinematic() because apply() does not send the body kind.
    t.property<bool>(
        "isKinematic", [](const Rigidbody& r) { return r.isKinematic(); },
        [](Rigidbody& r, bool v) { r.setKinematic(v); });
}

}  // namespace hh
