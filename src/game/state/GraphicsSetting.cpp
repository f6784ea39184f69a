#include "game/state/GraphicsSetting.h"

#include <string_view>

#include "game/state/GameRun.h"

namespace hh::game {

namespace {
constexpr std::string_view kKey = "Graphics";
}

bool lowGraphics(Engine& engine) {
    if (!engine.hasRunObject()) return false;
    GameRun& run = gameRun(engine);
    if (!run.lowGraphics) {
        PersistentSettings* s = run.settings.get();
        run.lowGraphics = s && s->has(kKey) && s->get(kKey) == "Low";
    }
    return *run.lowGraphics;
}

void setLowGraphics(Engine& engine, bool low) {
    if (!engine.hasRunObject()) return;
    GameRun& run = gameRun(engine);
    run.lowGraphics = low;
    PersistentSettings* s = run.settings.get();
    if (s && !s->set(kKey, low ? "Low" : "Full"))
        engine.log(LogLevel::Warning, "the graphics setting is not stored: " + s->lastError());
}

}  // namespace hh::game
