#include "game/Game.h"

#include <filesystem>
#include <optional>

#include "game/flow/Ads.h"
#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "platform/core/Engine.h"
#include "platform/services/DataFolder.h"
#include "platform/services/OperatingSystem.h"

namespace hh::game {

void install(Engine& engine, const Config& config) {
    if (engine.hasRunObject()) return;
    registerScripts(engine.types());
    auto run = std::make_unique<GameRun>();
    run->deviceLanguage = config.deviceLanguage;

    std::optional<std::filesystem::path> override;
    if (!config.dataDir.empty()) override = std::filesystem::path(config.dataDir);
    std::string error;
    NullOperatingSystem noSystem;
    OperatingSystem& system = config.system ? *config.system : noSystem;
    if (auto folder = resolveDataFolder(system, "HollowHouse", "HollowHouse", override, &error)) {
        run->saves = std::make_unique<SaveStore>(*folder);
        run->settings = std::make_unique<PersistentSettings>(*folder);
    } else {
        engine.log(LogLevel::Warning, "progress will not be saved: " + error);
    }

    if (config.headless) {
        run->ads = std::make_unique<ScriptedAdService>();
        run->store = std::make_unique<RecordingStorePage>();
    } else {
        run->ads = std::make_unique<LocalAdService>();
        if (config.system)
            run->store = std::make_unique<SystemStorePage>(*config.system);
        else
            run->store = std::make_unique<RecordingStorePage>();
    }

    GameRun& r = *run;
    engine.setRunObject(std::move(run));
    installAdSystem(engine);
    installLoadingPanels(engine);
    engine.addGlobalFields(RecordFields::of(r.globals, describeFields));
    engine.addGlobalFields(messageFields(r.texts));
    engine.addGlobalFields(serviceFields(r));
}

void queueRewardOutcome(Engine& engine, bool grant) {
    if (!engine.hasRunObject()) return;
    if (auto* scripted = dynamic_cast<ScriptedAdService*>(gameRun(engine).ads.get()))
        scripted->queueOutcome(grant ? ScriptedAdService::Outcome::Grant : ScriptedAdService::Outcome::Deny);
}

const char* firstScene() {
    return "main";
}

}  // namespace hh::game
