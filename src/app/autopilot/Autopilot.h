// The autopilot: plays a chapter to its escape through the same input a
// player gives (the joystick, a finger dragged on the look area, taps at
// screen points), telling what happens as a story: what the player finds and
// opens, who sees them, each at its game time (with --verbose also each walk,
// tap and reason). It reads the scene and the game state to plan, and walks
// the navigation mesh's paths, but it moves nothing itself.
//
// The pieces, each in its own file here: Run (the frame, the catch watch,
// the counts), View (looking and tapping), Walker (following paths), Obstacles
// (going round what the mesh does not know), Doors, Threats (the antagonists:
// flight, and the place for the tactics of hunted play), Steps (what a plan is
// written in) and plans/ (one plan per escape).
#pragma once

#include <cstdio>
#include <string>

namespace hh {

class Engine;

struct AutopilotOptions {
    std::string escape;  // the plan: "car"
    int mode = 0;        // the game mode: 0 Ghost, 1 Classic, 2 Hard, 3 Easy
    float frameTime = 1.0f / 60.0f;
    // Seconds of game time before it gives up: in Ghost mode; hunted, the
    // hiding and waiting take three times that.
    float timeLimit = 1200;
    std::FILE* out = stdout;  // where the story is printed
    bool verbose = false;     // also its walks, taps, paths, misses and where it got stuck
    bool report = false;      // ends with one line of what happened (Run::report)
};

// Loads the chapter of the escape and plays it. 0 when the closing scene was
// reached; otherwise prints why it gave up and returns 1 (2 for an escape
// with no plan).
int runAutopilot(Engine& engine, const AutopilotOptions& options);

}  // namespace hh
