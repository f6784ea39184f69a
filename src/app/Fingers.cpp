/*
 * Turns scripted touches into input events for the UI system's queue, and remembers where each
 * finger is and whether it is down, so that a move needs just a delta and a lift no position. A
 * pushed event waits for a frame to run: tap() runs its own through the caller's callback, while
 * after down(), moveBy() and up() that is left to the caller. The joystick bypasses the queue and
 * is set on its component directly.
 */
#include "app/Fingers.h"

#include <cmath>

#include "app/replay/Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/Viewpoint.h"
#include "platform/ui/UiSystem.h"

namespace hh {

namespace {
// The window's fingers come from touch devices the system numbers from 0,
// and the mouse is -1: a device of its own keeps these apart from both.
constexpr std::int64_t kScriptedDevice = 900;
constexpr std::int64_t kNumberedDevice = 901;

// The enum counts from 0, so Tap gets id 1 and Button 4. Numbered finger 1 has id 1 too; the
// separate device is what tells the two apart.
input::FingerId idOf(Finger f) {
    return {kScriptedDevice, static_cast<std::int64_t>(f) + 1};
}
input::FingerId idOf(int number) {
    return {kNumberedDevice, number};
}
}  // namespace

Fingers::Fingers(Engine& engine, std::function<void()> frame, float frameTime)
    : engine_(engine), frame_(std::move(frame)), frameTime_(frameTime) {}

UiSystem& Fingers::ui() const {
    return *engine_.system<UiSystem>();
}

void Fingers::down(Finger f, Vec2 at) {
    state(f) = {true, at};
    ui().push(input::FingerDown{idOf(f), at});
}

void Fingers::moveBy(Finger f, Vec2 delta) {
    State& s = state(f);
    s.at = s.at + delta;
    ui().push(input::FingerMove{idOf(f), s.at, delta});
}

void Fingers::up(Finger f) {
    State& s = state(f);
    // A second lift sends nothing, so the queue gets no FingerUp without a FingerDown before it.
    if (!s.down) return;
    s.down = false;
    ui().push(input::FingerUp{idOf(f), s.at});
}

void Fingers::down(int n, Vec2 at) {
    numbered_[index(n)] = {true, at};
    ui().push(input::FingerDown{idOf(n), at});
}

void Fingers::moveBy(int n, Vec2 delta) {
    State& s = numbered_[index(n)];
    s.at = s.at + delta;
    ui().push(input::FingerMove{idOf(n), s.at, delta});
}

void Fingers::up(int n) {
    State& s = numbered_[index(n)];
    if (!s.down) return;
    s.down = false;
    ui().push(input::FingerUp{idOf(n), s.at});
}

void Fingers::tap(Finger f, Vec2 at, float hold, const std::function<void()>& pressed) {
    down(f, at);
    frame_();
    if (pressed) pressed();
    // The frame already run counts towards the hold: 0.1 s at 1/60 s a frame rounds to 6, so 5
    // more run here. A hold of 0 gives -1 and the loop is skipped.
    for (long i = std::lround(hold / frameTime_) - 1; i > 0; --i) frame_();
    up(f);
    frame_();
}

std::optional<Vec2> Fingers::screenPoint(GameObject& object, std::string* why) const {
    Scene* s = engine_.scene();
    Camera* cam = s ? activeCamera(*s) : nullptr;
    if (!cam) {
        if (why) *why = "no active camera";
        return std::nullopt;
    }
    // Built afresh from the camera as it stands now, so a point found before the camera moved must
    // be asked for again.
    Viewpoint v = Viewpoint::of(*cam, ui().screenSize());
    auto p = v.project(tapAimPoint(object));
    if (!p || !v.onScreen(*p)) {
        if (why) *why = "it is not on screen";
        return std::nullopt;
    }
    return p;
}

namespace {
Joystick* firstStick(Engine& engine) {
    Scene* s = engine.scene();
    if (!s) return nullptr;
    for (Joystick* j : s->componentsOf<Joystick>())
        if (j->gameObject().activeInHierarchy()) return j;
    return nullptr;
}
}  // namespace

void Fingers::setStick(Vec2 value) {
    Joystick* j = firstStick(engine_);
    // A value already held is not noted again, so a script may call this every frame and the
    // recording gets just the changes.
    if (!j || j->holds(value)) return;
    // Not an input event: a recording must be told.
    replay::noteStick(engine_, value);
    j->setValue(value);
}

void holdStick(Engine& engine, Vec2 value) {
    if (Joystick* j = firstStick(engine)) j->setValue(value);
}

Vec3 tapAimPoint(GameObject& g) {
    // The centre is in the object's own space and must be brought into the world's before it can
    // be projected.
    if (auto* c = g.getComponent<Collider>()) return g.transform().transformPoint(c->center);
    return g.transform().position();
}

}  // namespace hh
