// Scripted fingers for the scenario runner and the autopilot. Their touches
// go into the UI system's queue exactly as the window's do, so the buttons,
// the look area and the world's colliders answer them as they answer a
// player's.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace hh {

class Engine;
class GameObject;
class UiSystem;

// One finger per job, so that a drag held on the look area and a tap
// elsewhere can overlap.
enum class Finger { Tap, Look, Card, Button };

class Fingers {
  public:
    // `frame` runs one frame of the game (the caller's own, with whatever it
    // watches each frame), which lasts `frameTime` seconds. The engine needs
    // a UiSystem.
    Fingers(Engine& engine, std::function<void()> frame, float frameTime);

    // Screen pixels, origin top left, as the window reports them. up() lifts
    // the finger where it last was, and does nothing when it is not down.
    void down(Finger finger, Vec2 at);
    void moveBy(Finger finger, Vec2 delta);
    void up(Finger finger);
    bool isDown(Finger finger) const { return state(finger).down; }
    Vec2 at(Finger finger) const { return state(finger).at; }

    // Down, held `hold` seconds (at least the frame it went down in), up,
    // and the frame that takes the lift: 2 frames at the least. `pressed`
    // runs after the first frame, when what the touch reached is known.
    void tap(Finger finger, Vec2 at, float hold = 0, const std::function<void()>& pressed = {});

    // Where a touch on `object` lands: its aim point seen through the active
    // camera. Empty, with `why` set, when there is no camera or the point is
    // off the screen.
    std::optional<Vec2> screenPoint(GameObject& object, std::string* why = nullptr) const;

    // Holds the scene's first active joystick at `value` (each component
    // -1..1) until it is set again.
    void setStick(Vec2 value);

    // Numbered fingers (1 to kNumbered), on a device of their own, for tests
    // that put several down at once; each works as the ones above.
    static constexpr int kNumbered = 10;
    void down(int number, Vec2 at);
    void moveBy(int number, Vec2 delta);
    void up(int number);
    bool isDown(int number) const { return numbered_[index(number)].down; }

  private:
    struct State {
        bool down = false;
        Vec2 at;
    };
    State& state(Finger f) { return fingers_[static_cast<size_t>(f)]; }
    const State& state(Finger f) const { return fingers_[static_cast<size_t>(f)]; }
    UiSystem& ui() const;
    static size_t index(int number) { return static_cast<size_t>(number - 1); }

    Engine& engine_;
    std::function<void()> frame_;
    float frameTime_;
    std::array<State, 4> fingers_;
    std::array<State, kNumbered> numbered_;
};

// Holds the scene's first active joystick at `value`, as Fingers::setStick
// does (a replay holds it as the recording says).
void holdStick(Engine& engine, Vec2 value);

// Where a scripted touch aims at an object: its collider's centre when it has
// one (what a player would tap), else its origin.
Vec3 tapAimPoint(GameObject& object);

}  // namespace hh
