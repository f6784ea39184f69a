// A plan: the steps that play one chapter to one escape (plans/ holds them,
// one file each, and the table of them).
#pragma once

#include <span>

#include "app/autopilot/Steps.h"

namespace hh::game {
struct VariblesGlobal;
}

namespace hh::autopilot {

struct Plan {
    const char* escape;        // its name on the command line: --autopilot NAME
    const char* scene;         // the chapter it plays
    const char* closingScene;  // what the escape loads
    std::span<const Step> steps;
    // Why it gave up when the closing scene did not come after the last step.
    const char* notEscaped;
    // The achievement the escape saves, by its field and its name.
    int game::VariblesGlobal::*achievement = nullptr;
    const char* achievementName = nullptr;
    // What the closing scene then plays, and an object only that finale has
    // (none: the closing scene has one finale).
    const char* finale = nullptr;
    const char* finaleObject = nullptr;
    // The story's last line, the escape ("drove off in the car").
    const char* escaped = "escaped";
};

// Every escape's plan.
std::span<const Plan* const> plans();

}  // namespace hh::autopilot
