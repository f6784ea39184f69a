/*
 * Splits its work between two clocks. Each frame, update refreshes the run speed from the shared
 * game state, turns the view, copies the jump input into m_Jump and spots landings. Each physics
 * step, fixedUpdate turns RunAxis into m_MoveDir, moves the controller, then advances the
 * footsteps and places the camera from the resulting velocity. The two meet in m_Jump, m_Jumping,
 * m_MoveDir and the step counters. onCreate has to come first, since it finds the camera that the
 * look, bob and view kick work on.
 */
#include "game/player/FirstPersonController.h"

#include "game/state/GameRun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneComponents.h"

namespace hh::game {

namespace {

constexpr Vec3 kGravity{0, -9.81f, 0};
constexpr float kStandingRunSpeed = 4.0f, kCrouchedRunSpeed = 2.0f;
constexpr float kPushPerVelocity = 0.1f;  // kg: impulse = controller velocity * this

// Removes from v its part along the normal. Dividing by the squared length lets the normal have
// any length, and a near-zero one returns v unchanged. For v (0, 0, 1) and normal (0, 1, -1) the
// dot is -1 and n2 is 2, giving (0, 0.5, 0.5), a direction up the slope.
Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
    float n2 = normal.lengthSquared();
    if (n2 < 1e-12f) return v;
    return v - normal * (dot(v, normal) / n2);
}

// The view camera of the rig: tagged "MainCamera", else the first camera
// below the body that is not an overlay.
GameObject* findViewCamera(GameObject& body) {
    // The tag search covers the whole scene, so a tagged camera wins even when it is not below the
    // body.
    if (GameObject* g = body.scene().findWithTag("MainCamera")) return g;
    std::vector<Transform*> stack(body.transform().children().begin(), body.transform().children().end());
    // Taken from the front and refilled at the back, the list is walked level by level, so a
    // camera nearer the body is found before a deeper one.
    while (!stack.empty()) {
        Transform* t = stack.front();
        stack.erase(stack.begin());
        if (auto* c = t->gameObject().getComponent<Camera>(); c && !c->overlay) return &t->gameObject();
        stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
    return nullptr;
}

}  // namespace

CharacterController* FirstPersonController::controller() const {
    return gameObject().getComponent<CharacterController>();
}

// Null both when there is no camera object and when that object carries no Camera, so callers test
// the result.
Camera* FirstPersonController::camera() const {
    GameObject* g = m_Camera.get();
    return g ? g->getComponent<Camera>() : nullptr;
}

AudioSource* FirstPersonController::audio() const {
    return gameObject().getComponent<AudioSource>();
}

void FirstPersonController::onCreate() {
    GameObject* cam = findViewCamera(gameObject());
    m_Camera = cam ? cam->ref() : ObjectRef();
    if (cam) {
        // The resting position has to be read before any bob moves the camera;
        // UpdateCameraPosition returns to its height.
        m_OriginalCameraPosition = cam->transform().localPosition();
        if (Camera* c = cam->getComponent<Camera>()) m_FovKick.Setup(*c);
        m_HeadBob.Setup(cam->transform(), m_StepInterval);
        m_MouseLook.Init(transform(), cam->transform());
    }
    m_StepCycle = 0;
    // Both counters start at 0, and a step needs the cycle to be strictly greater, so standing
    // still makes no sound.
    m_NextStep = m_StepCycle / 2;
    m_Jumping = false;
    // Starting equal to the current mode keeps the first GetInput from seeing a change and kicking
    // the view.
    wasWalking_ = m_IsWalking;
}

void FirstPersonController::update() {
    VariblesGlobal& v = globals(engine());
    // Recomputed each frame, so a value stored in m_RunSpeed does not last. Crouched speed is half
    // the standing one: with EnergySpeed 2 it is 6 standing and 3 crouched.
    m_RunSpeed = v.PositionUP ? v.EnergySpeed + kStandingRunSpeed : v.EnergySpeed * 0.5f + kCrouchedRunSpeed;
    if (v.MouseLookControll)
        if (GameObject* cam = m_Camera.get())
            m_MouseLook.LookRotation(transform(), cam->transform(), v.Sensitivity, deltaTime());
    // fixedUpdate clears m_Jump after a jump, but an axis still held sets it again here, so the
    // body can jump again once grounded.
    m_Jump = JumpAxis;

    CharacterController* cc = controller();
    const bool grounded = cc && cc->isGrounded();
    // Airborne last frame and grounded now is a landing. With m_PreviouslyGrounded at its default
    // false, the first grounded frame counts as one too.
    if (!m_PreviouslyGrounded && grounded) {
        m_JumpBob.start();
        PlayLandingSound();
        m_MoveDir.y = 0;
        m_Jumping = false;
    }
    // Leaving the ground without a jump, as off a ledge, drops the downward stick speed so that
    // the fall starts from zero.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0;
    // Stored only after both tests above, which need last frame's value.
    m_PreviouslyGrounded = grounded;

    m_JumpBob.step(deltaTime());
    if (Camera* c = camera()) m_FovKick.step(*c, deltaTime());
}

// Returns the speed for the current mode and also refreshes m_Input, which fixedUpdate and
// ProgressStepCycle read afterwards.
float FirstPersonController::GetInput() {
    float speed = m_IsWalking ? m_WalkSpeed : m_RunSpeed;
    m_Input = RunAxis;
    // Limits the input to length 1: (1, 1) becomes about (0.71, 0.71), while (0.3, 0.4) stays as
    // it is.
    if (m_Input.x * m_Input.x + m_Input.y * m_Input.y > 1) m_Input = m_Input * (1.0f / m_Input.length());
    CharacterController* cc = controller();
    // The view kicks only if the mode changes while the body moves. A change made at rest is still
    // recorded below, so it causes no late kick.
    if (m_IsWalking != wasWalking_ && m_UseFovKick && cc && cc->velocity().lengthSquared() > 0) {
        if (m_IsWalking)
            m_FovKick.kickDown();
        else
            m_FovKick.kickUp();
    }
    wasWalking_ = m_IsWalking;
    return speed;
}

void FirstPersonController::fixedUpdate() {
    CharacterController* cc = controller();
    if (!cc) return;
    const float dt = deltaTime();
    const float speed = GetInput();

    Vec3 desired = transform().forward() * m_Input.y + transform().right() * m_Input.x;
    // Walk along the ground under the body, not into a slope.
    Vec3 normal;
    if (PhysicsSystem* physics = PhysicsSystem::of(gameObject()))
        if (auto hit = physics->sphereCast(transform().position(), cc->radius, {0, -1, 0}, cc->height() / 2))
            normal = hit->normal;
    // Normalizing means a light push of the stick moves as fast as a full one. Only x and z are
    // used, so a 45 degree slope leaves about 0.71 of the speed horizontally: 2.8 of 4.
    desired = projectOnPlane(desired, normal).normalized();
    m_MoveDir.x = desired.x * speed;
    m_MoveDir.z = desired.z * speed;

    if (cc->isGrounded()) {
        // A constant downward speed holds the body to the ground on slopes and steps; a jump
        // replaces it below.
        m_MoveDir.y = -m_StickToGroundForce;
        if (m_Jump) {
            engine().log(LogLevel::Info, std::string("#") + (m_Jump ? "True" : "False"));
            m_MoveDir.y = m_JumpSpeed;
            PlayJumpSound();
            // Cleared at once, so a second physics step before the next update cannot start the
            // jump again.
            m_Jump = false;
            m_Jumping = true;
            engine().log(LogLevel::Info, std::string("#") + (m_Jump ? "True" : "False"));
        }
    } else {
        // Fall speed builds up from step to step. With a multiplier of 2 it grows by 19.62 each
        // second, while x and z still follow the input in the air.
        m_MoveDir += kGravity * m_GravityMultiplier * dt;
    }
    // A hit is handled after the move; what pushes is the speed the body
    // came in with, not what was left of it against the obstacle.
    velocityBeforeMove_ = cc->velocity();
    m_CollisionFlags = static_cast<int>(cc->move(m_MoveDir * dt));

    // These two come after the move because they read the controller's velocity.
    ProgressStepCycle(speed);
    UpdateCameraPosition(speed);
    m_MouseLook.UpdateCursorLock();
}

// Advances the cycle by measured plus intended speed. Running at 4 with speed 4 and a factor of
// 0.7 adds 6.8 a second, so an interval of 5 gives a step about every 0.74 seconds. It needs both
// movement and input, so being carried along makes no steps.
void FirstPersonController::ProgressStepCycle(float speed) {
    CharacterController* cc = controller();
    Vec3 velocity = cc ? cc->velocity() : Vec3{};
    if (velocity.lengthSquared() > 0 && (m_Input.x != 0 || m_Input.y != 0))
        m_StepCycle += (velocity.length() + speed * (m_IsWalking ? 1.0f : m_RunstepLenghten)) * deltaTime();
    if (!(m_StepCycle > m_NextStep)) return;
    m_NextStep = m_StepCycle + m_StepInterval;
    PlayFootStepAudio();
}

void FirstPersonController::PlayFootStepAudio() {
    CharacterController* cc = controller();
    if (!cc || !cc->isGrounded()) return;
    // One clip cannot be varied: it would always repeat, so nothing plays.
    if (m_FootstepSounds.size() < 2) return;
    // Slot 0 is left out of the draw because it holds the last clip. The swap below puts the
    // chosen clip there: drawing 2 from a, b, c, d leaves c, b, a, d, so c cannot come next.
    int n = engine().random().range(1, static_cast<int>(m_FootstepSounds.size()));
    std::string clip = m_FootstepSounds[n];
    if (AudioSource* a = audio()) {
        a->clip = clip;
        a->playOneShot(clip);
    }
    m_FootstepSounds[n] = m_FootstepSounds[0];
    m_FootstepSounds[0] = clip;
}

void FirstPersonController::PlayLandingSound() {
    if (AudioSource* a = audio()) {
        a->clip = m_LandSound;
        a->play();
    }
    // Replaces whatever was left of the interval, so the landing sound has a short lead and a
    // moving body's next footstep follows soon after.
    m_NextStep = m_StepCycle + 0.5f;
}

void FirstPersonController::PlayJumpSound() {
    if (AudioSource* a = audio()) {
        a->clip = m_JumpSound;
        a->play();
    }
}

// With m_UseHeadBob off the camera is left alone, and the dip on landing is not shown either.
void FirstPersonController::UpdateCameraPosition(float speed) {
    if (!m_UseHeadBob) return;
    GameObject* cam = m_Camera.get();
    CharacterController* cc = controller();
    if (!cam || !cc) return;
    Transform& t = cam->transform();
    const float moving = cc->velocity().length();
    Vec3 p;
    if (moving > 0 && cc->isGrounded()) {
        p = m_HeadBob.DoHeadBob(moving + speed * (m_IsWalking ? 1.0f : m_RunstepLenghten), deltaTime());
        p.y -= m_JumpBob.Offset();
    } else {
        p = t.localPosition();
        // Only the height goes back to rest, less the landing dip; x and z stay where the last bob
        // left them.
        p.y = m_OriginalCameraPosition.y - m_JumpBob.Offset();
    }
    t.setLocalPosition(p);
}

void FirstPersonController::onControllerHit(const ControllerHit& hit) {
    // Standing on a loose body must not shove it away underfoot.
    if (m_CollisionFlags == static_cast<int>(CharacterController::Below)) return;
    Rigidbody* body = nullptr;
    // The collider may sit on a child of the loose body, so the search climbs to the nearest
    // Rigidbody.
    for (Transform* t = &hit.other->transform(); t && !body; t = t->parent())
        body = t->gameObject().getComponent<Rigidbody>();
    if (!body || body->isKinematic()) return;
    // Walking in at 4 m/s gives an impulse of 0.4, which changes a 2 kg body's speed by 0.2 m/s.
    body->addForceAtPosition(velocityBeforeMove_ * kPushPerVelocity, hit.point, Rigidbody::Impulse);
}

// A member pointer cannot name a field inside a nested member, so these go through a getter and a
// setter. The macro uses the local t and works only inside the script block below.
#define HH_SUBFIELD(Type, name, member)                                \
    t.property<Type>(                                                  \
        name, [](const FirstPersonController& c) { return c.member; }, \
        [](FirstPersonController& c, Type v) { c.member = v; })

// wasWalking_ and velocityBeforeMove_ are not registered: onCreate sets the first again, and
// fixedUpdate sets the second before each move.
HH_SCRIPT(FirstPersonController) {
    t.field("m_IsWalking", &FirstPersonController::m_IsWalking);
    t.field("m_WalkSpeed", &FirstPersonController::m_WalkSpeed);
    t.field("m_RunSpeed", &FirstPersonController::m_RunSpeed);
    t.field("m_RunstepLenghten", &FirstPersonController::m_RunstepLenghten);
    t.field("m_JumpSpeed", &FirstPersonController::m_JumpSpeed);
    t.field("m_StickToGroundForce", &FirstPersonController::m_StickToGroundForce);
    t.field("m_GravityMultiplier", &FirstPersonController::m_GravityMultiplier);
    HH_SUBFIELD(bool, "m_MouseLook.clampVerticalRotation", m_MouseLook.clampVerticalRotation);
    HH_SUBFIELD(float, "m_MouseLook.MinimumX", m_MouseLook.MinimumX);
    HH_SUBFIELD(float, "m_MouseLook.MaximumX", m_MouseLook.MaximumX);
    HH_SUBFIELD(bool, "m_MouseLook.smooth", m_MouseLook.smooth);
    HH_SUBFIELD(float, "m_MouseLook.smoothTime", m_MouseLook.smoothTime);
    HH_SUBFIELD(bool, "m_MouseLook.lockCursor", m_MouseLook.lockCursor);
    HH_SUBFIELD(bool, "m_MouseLook.m_cursorIsLocked", m_MouseLook.m_cursorIsLocked);
    HH_SUBFIELD(Vec2, "m_MouseLook.LookAxis", m_MouseLook.LookAxis);
    HH_SUBFIELD(float, "m_MouseLook.CameraY", m_MouseLook.CameraY);
    t.field("m_UseFovKick", &FirstPersonController::m_UseFovKick);
    HH_SUBFIELD(float, "m_FovKick.FOVIncrease", m_FovKick.FOVIncrease);
    HH_SUBFIELD(float, "m_FovKick.TimeToIncrease", m_FovKick.TimeToIncrease);
    HH_SUBFIELD(float, "m_FovKick.TimeToDecrease", m_FovKick.TimeToDecrease);
    t.field("m_UseHeadBob", &FirstPersonController::m_UseHeadBob);
    HH_SUBFIELD(float, "m_HeadBob.HorizontalBobRange", m_HeadBob.HorizontalBobRange);
    HH_SUBFIELD(float, "m_HeadBob.VerticalBobRange", m_HeadBob.VerticalBobRange);
    HH_SUBFIELD(std::vector<float>, "m_HeadBob.Bobcurve", m_HeadBob.Bobcurve.keys);
    HH_SUBFIELD(float, "m_HeadBob.VerticaltoHorizontalRatio", m_HeadBob.VerticaltoHorizontalRatio);
    HH_SUBFIELD(float, "m_JumpBob.BobDuration", m_JumpBob.BobDuration);
    HH_SUBFIELD(float, "m_JumpBob.BobAmount", m_JumpBob.BobAmount);
    t.field("m_StepInterval", &FirstPersonController::m_StepInterval);
    t.resources("m_FootstepSounds", &FirstPersonController::m_FootstepSounds);
    t.resource("m_JumpSound", &FirstPersonController::m_JumpSound);
    t.resource("m_LandSound", &FirstPersonController::m_LandSound);
    t.field("m_Camera", &FirstPersonController::m_Camera);
    t.field("m_Jump", &FirstPersonController::m_Jump);
    t.field("m_YRotation", &FirstPersonController::m_YRotation);
    t.field("m_Input", &FirstPersonController::m_Input);
    t.field("m_MoveDir", &FirstPersonController::m_MoveDir);
    t.field("m_CollisionFlags", &FirstPersonController::m_CollisionFlags);
    t.field("m_PreviouslyGrounded", &FirstPersonController::m_PreviouslyGrounded);
    t.field("m_OriginalCameraPosition", &FirstPersonController::m_OriginalCameraPosition);
    t.field("m_StepCycle", &FirstPersonController::m_StepCycle);
    t.field("m_NextStep", &FirstPersonController::m_NextStep);
    t.field("m_Jumping", &FirstPersonController::m_Jumping);
    // RunAxis and JumpAxis are inputs: the controller only reads them and leaves them for others
    // to set.
    t.field("RunAxis", &FirstPersonController::RunAxis);
    t.field("JumpAxis", &FirstPersonController::JumpAxis);
}

#undef HH_SUBFIELD

}  // namespace hh::game
