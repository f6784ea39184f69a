/*
 * Ties a scene object's walking capsule to its body in the physics world. The activation hooks
 * record whether the controller takes part and have the physics system refresh or forget the
 * object. A move hands the displacement to the world, then copies the position the world settled
 * on back to the transform. The body id is looked up on each call and not stored, so no id is kept
 * here that a refresh could make stale.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh {

void CharacterController::onAttach() {
    attached_ = true;
    // Applies an enabled value of false that arrived before attachment; from here on the field
    // setter calls setEnabled directly.
    if (!startEnabled_) setEnabled(false);
}

void CharacterController::onActivate() {
    participating_ = true;
    // Rebuilt at the object's position: enabling it again after a scripted
    // move is a teleport.
    if (PhysicsSystem* s = PhysicsSystem::of(gameObject())) s->refresh(gameObject());
}

void CharacterController::onDeactivate() {
    // Cleared ahead of the refresh, so code that reads participating() during it already sees the
    // controller as out.
    participating_ = false;
    flags_ = 0;
    if (PhysicsSystem* s = PhysicsSystem::of(gameObject())) s->refresh(gameObject());
}

void CharacterController::onRemove() {
    participating_ = false;
    if (PhysicsSystem* s = PhysicsSystem::of(gameObject())) s->forget(gameObject());
}

uint32_t CharacterController::move(Vec3 displacement) {
    PhysicsSystem* s = PhysicsSystem::of(gameObject());
    BodyId id = s && participating_ ? s->controllerBody(gameObject()) : BodyId{};
    // Assigns as well as returns, so collisionFlags() does not go on reporting the contacts of an
    // earlier move.
    if (!id) return flags_ = 0;
    PhysicsWorld& w = *s->world();
    float dt = engine().time().deltaTime;
    // The negated test also catches NaN. A move made while the frame time is zero is timed with
    // the fixed step instead.
    if (!(dt > 0)) dt = engine().time().fixedDeltaTime;
    flags_ = w.move(id, displacement, dt);
    // The world may stop the capsule short, so the transform takes the body's position and not the
    // sum of old position and displacement.
    transform().setPosition(w.position(id));
    s->controllerMoved(gameObject(), id);
    return flags_;
}

bool CharacterController::isGrounded() const {
    PhysicsSystem* s = PhysicsSystem::of(gameObject());
    BodyId id = s && participating_ ? s->controllerBody(gameObject()) : BodyId{};
    return id && s->world()->isGrounded(id);
}

Vec3 CharacterController::velocity() const {
    PhysicsSystem* s = PhysicsSystem::of(gameObject());
    BodyId id = s && participating_ ? s->controllerBody(gameObject()) : BodyId{};
    return id ? s->world()->linearVelocity(id) : Vec3{};
}

bool CharacterController::setHeight(float h) {
    // Before attachment the height is just stored, as it is for an attached controller without a
    // body; with a body the world decides, and a refusal leaves height_ untouched.
    if (!attached_) {
        height_ = h;
        return true;
    }
    PhysicsSystem* s = PhysicsSystem::of(gameObject());
    BodyId id = s && participating_ ? s->controllerBody(gameObject()) : BodyId{};
    if (!id) {
        height_ = h;
        return true;
    }
    PhysicsWorld& w = *s->world();
    if (!w.setControllerHeight(id, h)) return false;
    // Read back because the world may adjust the request: NullPhysicsWorld turns 0.6 into 1.0 for
    // a radius of 0.5.
    height_ = w.controllerHeight(id);
    transform().setPosition(w.position(id));
    s->notePose(gameObject());
    return true;
}

struct CharacterControllerFields {
    static bool enabled(const CharacterController& c) { return c.attached_ ? c.enabled() : c.startEnabled_; }
    static void setEnabled(CharacterController& c, bool on) {
        if (c.attached_)
            c.setEnabled(on);
        else
            c.startEnabled_ = on;
    }
};

HH_COMPONENT(CharacterController, "CharacterController") {
    t.field("radius", &CharacterController::radius);
    t.property<float>(
        "height", [](const CharacterController& c) { return c.height(); },
        [](CharacterController& c, float h) { c.setHeight(h); });
    t.field("center", &CharacterController::center);
    t.field("stepOffset", &CharacterController::stepOffset);
    t.field("slopeLimit", &CharacterController::slopeLimit);
    t.field("skinWidth", &CharacterController::skinWidth);
    t.property<bool>(
        "enabled", [](const CharacterController& c) { return CharacterControllerFields::enabled(c); },
        [](CharacterController& c, bool on) { CharacterControllerFields::setEnabled(c, on); });
}

}  // namespace hh
