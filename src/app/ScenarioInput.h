// The scenario runner's input commands, driven through the real input path:
// scripted fingers go into the UI system's queue exactly as the window's do.
#pragma once

#include "app/ScenarioRunner.h"

namespace hh {

class Engine;
class GameObject;
ScenarioHooks makeScenarioHooks(Engine& engine, float frameTime);
// Where a scripted touch aims at an object: its collider's centre when it has
// one (what a player would tap), else its origin.
Vec3 tapAimPoint(GameObject& object);

}  // namespace hh
