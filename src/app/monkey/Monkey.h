// The monkey: random input for a stretch of game time, to shake out crashes,
// hangs and errors that repeat. Through the same fingers as the scenario
// runner and the autopilot (app/Fingers.h) it presses whatever buttons are
// on screen, taps the objects it sees and random points, drags the joystick
// and the look area, presses keys (the back button above all) and sends the
// game to the background and back, as the system does; besides, as a tester
// at a debug console would, it puts random items in hand, switches the game
// mode and loads scenes. The same seed gives the same run.
//
// At the end it prints what it did (presses, taps, drags, scene loads, the
// scenes it was in) and every error and warning printed more than once, and
// which errors came back within one action.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/input/InputEvents.h"

namespace hh {

class Engine;

struct MonkeyOptions {
    double seconds = 60;  // game time to play
    std::uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    std::string firstScene = "main";
    std::FILE* out = stdout;
    bool verbose = false;  // one line per action
    // The outcome of the next rewarded video (the headless ad service's), so
    // that what a reward opens gets pressed too; none: every video is denied.
    std::function<void(bool grant)> adReward;
    // A notice from the system (to the background and back, low memory),
    // handled as the window build handles it; none: the monkey sends none.
    std::function<void(const input::InputEvent&)> notice;
};

// Plays; 0 when no error came back within one action (a retry every frame,
// say), 1 when one did, 2 when the first scene does not load. Errors printed
// more than once over the run are reported either way: pressing the same
// broken button twice prints its error twice.
int runMonkey(Engine& engine, const MonkeyOptions& options);

}  // namespace hh
