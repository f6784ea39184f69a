// The autopilot: plays a chapter to its escape through the same input a
// player gives (the joystick, a finger dragged on the look area, taps at
// screen points), printing one line per step. It reads the scene and the game
// state to plan, and walks the navigation mesh's paths, but it moves nothing
// itself.
#pragma once

#include <cstdio>
#include <string>

namespace hh {

class Engine;

struct AutopilotOptions {
    std::string escape;  // "car"
    int mode = 0;        // the game mode: 0 Ghost, 1 Classic, 2 Hard, 3 Easy
    float frameTime = 1.0f / 60.0f;
    float timeLimit = 1200;   // seconds of game time before it gives up
    std::FILE* out = stdout;  // where the steps are printed
    bool verbose = false;     // also paths, misses and where it got stuck
};

// Loads the chapter of the escape and plays it. 0 when the closing scene was
// reached; otherwise prints why it gave up and returns 1 (2 for an unknown
// escape).
int runAutopilot(Engine& engine, const AutopilotOptions& options);

}  // namespace hh
