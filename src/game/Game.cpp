#include "game/Game.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "game/flow/Ads.h"
#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "game/state/SaveLoadG.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavSystem.h"
#include "platform/services/DataFolder.h"
#include "platform/services/DurableFile.h"
#include "platform/services/OperatingSystem.h"

namespace hh::game {

namespace {

// Baked navigation meshes beside the saves, one file a scene, in the data
// folder: always writable (the assets of an installed game are not), never
// shipped (so the bytes are this machine's own), and needing no build step.
// Each file carries the stamp of the level it was baked from, so a changed
// scene or a changed bake finds its file stale and bakes; a missing or
// damaged file only costs a bake.
NavSystem::MeshStore meshStore(Engine& engine, const std::filesystem::path& folder) {
    auto fileOf = [folder](const std::string& scene) -> std::filesystem::path {
        if (scene.empty() || scene.size() > 100) return {};
        for (char c : scene)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return {};
        return folder / (scene + ".navmesh");
    };
    NavSystem::MeshStore store;
    store.read = [fileOf](const std::string& scene) {
        std::string bytes;
        bool missing = false;
        std::filesystem::path file = fileOf(scene);
        if (file.empty() || !readWholeFile(file, bytes, missing, nullptr)) return std::string();
        return bytes;
    };
    store.write = [fileOf, folder, &engine](const std::string& scene, const std::string& bytes) {
        std::filesystem::path file = fileOf(scene);
        if (file.empty()) return;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string error;
        if (!writeFileDurably(file, bytes, &error))
            engine.log(LogLevel::Warning, "the navigation mesh of \"" + scene + "\" is not kept: " + error);
    };
    return store;
}

// Synthesised clips beside the meshes, for the same reasons: one file a clip,
// stamped with its recipe, so a changed recipe is made again and a missing
// or damaged file only costs a synthesis. The cache writes them from its own
// thread, never in a frame, and without waiting for the disk: a file a crash
// tears fails its checksum and is made again, so a cache needs no fsync.
// `shared`: other runs write into the same folder at the same time.
audio::ClipStore clipStore(const std::filesystem::path& folder, bool shared) {
    auto fileOf = [folder](const std::string& clip) -> std::filesystem::path {
        if (!audio::isSafeResourcePath(clip)) return {};
        return folder / (clip + ".clip");
    };
    audio::ClipStore store;
    store.read = [fileOf](const std::string& clip) {
        std::string bytes;
        bool missing = false;
        std::filesystem::path file = fileOf(clip);
        if (file.empty() || !readWholeFile(file, bytes, missing, nullptr)) return std::string();
        return bytes;
    };
    // Runs sharing the folder each write their own part file, and the last
    // rename wins with a whole clip; a run alone keeps the one part name, so
    // a write a kill cut short leaves no file behind that the next one does
    // not replace.
    const std::string partSuffix =
        shared ? "." + std::to_string(std::random_device{}()) + std::string(kTempSuffix)
               : std::string(kTempSuffix);
    store.write = [fileOf, partSuffix](const std::string& clip, const std::string& bytes) -> std::string {
        std::filesystem::path file = fileOf(clip);
        if (file.empty()) return "\"" + clip + "\" is not a clip's path";
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::filesystem::path part = file;
        part += partSuffix;
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out.flush()) {
                std::filesystem::remove(part, ec);
                return "cannot write " + part.string();
            }
        }
        std::filesystem::rename(part, file, ec);
        if (ec) {
            std::filesystem::remove(part, ec);
            return "cannot rename " + part.string() + ": " + ec.message();
        }
        return {};
    };
    return store;
}

}  // namespace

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
        if (auto* nav = engine.system<NavSystem>()) nav->setMeshStore(meshStore(engine, *folder / "navmesh"));
        // Made clips are 20 MB: runs that come by the dozen (a test suite's)
        // share one folder of them, named by HH_CLIP_DIR.
        const char* sharedDir = std::getenv("HH_CLIP_DIR");
        const bool shared = sharedDir && *sharedDir;
        const std::filesystem::path clips = shared ? std::filesystem::path(sharedDir) : *folder / "clips";
        if (auto* audio = engine.system<AudioSystem>()) audio->setClipStore(clipStore(clips, shared));
    } else {
        engine.log(LogLevel::Warning, "progress will not be saved: " + error);
    }

    if (!config.localAds.value_or(!config.headless))
        run->ads = std::make_unique<ScriptedAdService>();
    else
        run->ads = std::make_unique<LocalAdService>();
    if (config.headless) {
        run->store = std::make_unique<RecordingStorePage>();
    } else {
        if (config.system)
            run->store = std::make_unique<SystemStorePage>(*config.system);
        else
            run->store = std::make_unique<RecordingStorePage>();
    }

    // Sounds are made (or read back) beside the game from the start.
    if (auto* audio = engine.system<AudioSystem>()) audio->prepareAllClips();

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

void saveNow(Engine& engine) {
    if (!engine.hasRunObject()) return;
    GameRun& run = gameRun(engine);
    if (run.progressInHand) saveProgress(engine);
    if (run.settings && !run.settings->commit())
        engine.log(LogLevel::Warning, "the settings are not saved: " + run.settings->lastError());
}

std::optional<std::filesystem::path> dataFolder(const Engine& engine) {
    if (!engine.hasRunObject()) return std::nullopt;
    const GameRun& run = engine.run<GameRun>();
    if (!run.saves) return std::nullopt;
    return run.saves->folder();
}

std::optional<std::string> savedOnDisk(const Engine& engine, const std::string& root, const std::string& key,
                                       std::string& error) {
    const GameRun& run = gameRun(engine);
    if (!run.saves) {
        error = "no data folder";
        return std::nullopt;
    }
    SaveStore fresh(run.saves->folder());
    std::optional<std::string> text = fresh.read(root, key);
    if (!text) error = fresh.lastError().empty() ? "no such entry" : fresh.lastError();
    return text;
}

const char* firstScene() {
    return "main";
}

}  // namespace hh::game
