// The scenario runner's input commands, driven through the real input path:
// its fingers (app/Fingers.h) go into the UI system's queue exactly as the
// window's do.
#pragma once

#include "app/ScenarioRunner.h"

namespace hh {

class Engine;
ScenarioHooks makeScenarioHooks(Engine& engine, float frameTime);

}  // namespace hh
