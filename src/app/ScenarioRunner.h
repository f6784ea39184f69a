// Runs a scenario file: one command per line, top to bottom, against a real
// engine running headless. Failed expectations print "FAIL FILE:LINE: ..." and
// the run goes on; a malformed line stops it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hh {

class Engine;
class GameObject;

// What the runner needs of the input path and the services; the application
// fills in what exists. A missing hook makes its commands unavailable.
struct ScenarioHooks {
    std::function<bool(GameObject&, std::string&)> face;             // turn the view towards
    std::function<bool(GameObject&, float hold, std::string&)> tap;  // touch where it appears
    std::function<bool(GameObject&, std::string&)> press;
    std::function<bool(std::string&)> release;
    std::function<bool(GameObject&, std::string&)> click;  // a UI button
    std::function<void(Vec2)> joystick;
    std::function<void(Vec2)> look;
    std::function<void(Vec2)> rightDrag;  // the desktop mouse, its right button held
    // Numbered fingers, each its own pointer: down on an object (a UI
    // element's centre, or where a world object is seen) or, with no object,
    // at screen pixels; moved by pixels; lifted. Each reaches the game in the
    // next frame.
    std::function<bool(int finger, GameObject* on, Vec2 at, std::string&)> fingerDown;
    std::function<bool(int finger, Vec2 by, std::string&)> fingerMove;
    std::function<bool(int finger, std::string&)> fingerUp;
    // The screen's cut-out, in pixels, as a phone reports it (next frame).
    std::function<void(int left, int top, int right, int bottom)> safeArea;
    // The back button pressed and let go, and the frame that takes it.
    std::function<void()> back;
    // The system's lifecycle events (going to the background, coming back),
    // handled as the window build handles them; and whether the game is
    // paused for them now: waits then run no frame.
    std::function<void(bool background)> lifecycle;
    std::function<bool()> paused;
    // What the data folder's document `root` holds on disk for `key` now,
    // read afresh; nullopt with the reason when it has nothing there.
    std::function<std::optional<std::string>(const std::string& root, const std::string& key, std::string&)>
        saved;
    std::function<void(bool grant)> adReward;
    // The messages of the table in force without a text of their own
    // language: empty, or still the base language's.
    std::function<std::vector<std::string>()> untranslated;
    // Draws the scene now and writes it as NAME.png (runs with a window).
    std::function<bool(const std::string& name, std::string&)> screenshot;
    // Told each line, before it runs, of a command that acts on the game
    // other than through its input (loads, writes, moves, turns, calls,
    // lifecycle notices, advert outcomes): a recording keeps them.
    std::function<void(const std::string& line)> acted;
};

// The commands, one line each with its arguments, for the usage text.
std::string scenarioCommandsText();

class ScenarioRunner {
  public:
    ScenarioRunner(Engine& engine, ScenarioHooks hooks, float frameTime)
        : engine_(engine), hooks_(std::move(hooks)), frameTime_(frameTime) {}
    // Runs the file; returns the exit code (0 all passed, 1 a failure, 2 a
    // malformed line, or a file that runs no command at all).
    int runFile(const std::string& path);
    int runText(const std::string& text, const std::string& file);
    // Runs one command line (a replay's); false with `error` set when it is
    // malformed. A failed check prints its FAIL line as in a file.
    bool runLine(const std::string& line, const std::string& file, int lineNo, std::string& error);
    int passed() const { return passed_; }
    int failed() const { return failed_; }

  private:
    Engine& engine_;
    ScenarioHooks hooks_;
    float frameTime_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace hh
