// The application's lifecycle: what the game does when the system sends it
// to the background and brings it back.
//
// A phone may end a backgrounded app without warning, and it tells the app
// it is going on whatever thread it likes, possibly while the main loop is in
// the middle of a frame and with no more time once the notice returns. So
// the notice itself waits for the frame under way to end (the main loop runs
// every frame under frameLock()), then pauses the game, silences it, and
// saves the progress and the settings before it returns. Coming back lets
// the loop run again where it stopped; the window rebuilds what the GPU lost.
// Each event handled is also handed on (take()), so it goes into the game
// through the same input path as every other.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/input/InputEvents.h"

namespace hh {

class Engine;

class Lifecycle {
  public:
    struct Hooks {
        std::function<void()> save;                // the progress and the settings, now
        std::function<void(bool silent)> silence;  // the sound off, or on again
        std::function<void()> dropCaches;          // what can be made again (low memory)
    };
    explicit Lifecycle(Hooks hooks) : hooks_(std::move(hooks)) {}
    // The game's: saves through the game, silences the engine's audio device.
    static Hooks gameHooks(Engine& engine);

    // A lifecycle event, on any thread. Other events are ignored.
    void handle(const input::InputEvent& event);
    // The main loop holds it for each frame; the handler takes it, so it never
    // runs in the middle of one. The same thread may take it again.
    std::unique_lock<std::recursive_mutex> frameLock() { return std::unique_lock(frame_); }

    // Between the notice of going to the background and the return: no frame
    // runs.
    bool background() const { return background_.load(); }
    // The window's focus (the main thread's): out of focus the sound is off
    // too, and on again when focus and foreground are both back.
    void setFocused(bool focused);
    // Appends the events handled since the last call, in order.
    void take(std::vector<input::InputEvent>& out);
    // True once after each return to the foreground: the loop's clock must not
    // count the time away as a frame.
    bool takeResumed() { return resumed_.exchange(false); }

  private:
    void silence(bool silent);  // under frame_

    Hooks hooks_;
    std::recursive_mutex frame_;
    std::atomic<bool> background_{false};
    std::atomic<bool> resumed_{false};
    bool focused_ = true;  // under frame_
    bool silent_ = false;  // under frame_
    std::mutex handledMutex_;
    std::vector<input::InputEvent> handled_;
};

}  // namespace hh
