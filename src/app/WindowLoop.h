// The window build's main loop, one pass at a time: the window's input and
// the lifecycle's events into the game's input path, then a frame, unless the
// game is paused (out of focus, or in the background).
#pragma once

#include <chrono>
#include <vector>

#include "app/Lifecycle.h"
#include "platform/input/InputEvents.h"

namespace hh {

class Engine;
class Presenter;
class UiSystem;
struct Options;
namespace render {
class Window;
}

class WindowLoop {
  public:
    struct Settings {
        // Frames of exactly this much game time (screenshots, tests); 0 for
        // the clock's (at most 0.1 s).
        float fixedFrameTime = 0;
        // Out of focus the game pauses and falls silent (not for a
        // screenshot, whose window may never have the focus).
        bool pauseOutOfFocus = true;
        bool profile = false;  // the profiler stays on when the F3 overlay goes
        // Measured frame times rounded to this many seconds (0: as measured),
        // so that a recording writes each in a few digits.
        float stepQuantum = 0;
    };
    static Settings settingsOf(const Options& options);

    // Takes the window's lifecycle events until destroyed. `engine` has a
    // UiSystem and the presenter drawing into `window`.
    WindowLoop(Engine& engine, render::Window& window, Presenter& presenter, Settings settings);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // One pass; false once the game is to end (the window closed, a quit).
    bool step();
    // Whether the last pass ran a frame of the game.
    bool ranFrame() const { return ranFrame_; }
    Lifecycle& lifecycle() { return lifecycle_; }

  private:
    void take(const input::InputEvent& e);

    using Clock = std::chrono::steady_clock;
    Engine& engine_;
    render::Window& window_;
    Presenter& presenter_;
    UiSystem& ui_;
    Settings settings_;
    Lifecycle lifecycle_;
    Clock::time_point last_;
    bool focused_ = true, quit_ = false, ranFrame_ = false;
    float fpsTime_ = 0;
    int fpsFrames_ = 0;
    std::vector<input::InputEvent> events_;
};

}  // namespace hh
