#include "game/Game.h"

#include "platform/core/Engine.h"

namespace hh::game {

void install(Engine& engine, const Config&) {
    if (!engine.hasRunObject()) engine.setRunObject(std::make_unique<RunObject>());
}

const char* firstScene() { return "main"; }

}  // namespace hh::game
