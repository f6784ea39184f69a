// hollowhouse: the game in a window, or headless for tests and demos.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/AssetPaths.h"
#include "app/Lifecycle.h"
#include "app/MemoryWatch.h"
#include "app/Options.h"
#include "app/Presenter.h"
#include "app/ScenarioInput.h"
#include "app/ScenarioRunner.h"
#include "app/autopilot/Autopilot.h"
#include "app/monkey/Monkey.h"
#include "game/Game.h"
#include "game/state/GameRun.h"
#include "game/state/MessageTable.h"
#include "platform/assets/FolderAssets.h"
#include "platform/assets/PackedAssets.h"
#ifdef __ANDROID__
#include "platform/assets/sdl/SdlAssets.h"
#endif
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/sdl/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/detour/DetourNavWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/bullet/BulletPhysicsWorld.h"
#include "platform/services/AppSettings.h"
#include "platform/services/DeviceLanguage.h"
#include "platform/services/sdl/SdlOperatingSystem.h"
#include "platform/ui/UiSystem.h"
#ifdef HH_FIXTURE_SCRIPTS
#include "FixtureScripts.h"
#endif

namespace fs = std::filesystem;

namespace {

#ifndef __ANDROID__
// assets/ next to the executable's build folder, else the source tree's.
fs::path defaultAssets(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = argv0;
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
        if (fs::is_directory(p / "assets" / "scenes", ec)) return p / "assets";
    return fs::path(HH_SOURCE_DIR) / "assets";
}

// Where the assets come from: an archive (--pack), or the --assets folders,
// then assets/, and the font from the system's font folder. Null with
// `error` set when the archive cannot be opened.
std::unique_ptr<hh::assets::AssetSource> makeAssets(const hh::Options& o, const char* argv0,
                                                    std::string& error) {
    if (!o.pack.empty()) return hh::assets::PackedAssets::open(o.pack, error);
    std::vector<hh::assets::FolderAssets::Mount> mounts;
    for (const std::string& dir : o.assets) mounts.push_back({"", dir});
    mounts.push_back({"", defaultAssets(argv0)});
    mounts.push_back({"fonts/", hh::kSystemFontFolder});
    return std::make_unique<hh::assets::FolderAssets>(std::move(mounts));
}
#else
// A phone's assets, the font among them, are inside the package.
std::unique_ptr<hh::assets::AssetSource> makeAssets(const hh::Options&, const char*, std::string&) {
    return hh::assets::createSdlAssets("");
}
#endif

int runHeadless(hh::Engine& engine, const hh::Options& o) {
    std::string scene = o.scene.empty() ? hh::game::firstScene() : o.scene;
    if (!engine.loadSceneNow(scene).empty()) return 2;
    engine.runCreationHandlers();
    int frames = o.frames < 0 ? 600 : o.frames;
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.frame(o.frameTime);
    std::printf("ran %d frames of scene \"%s\" (%.2f s of game time); now in \"%s\" with %zu objects\n",
                frames, scene.c_str(), engine.time().time,
                engine.scene() ? engine.scene()->name().c_str() : "",
                engine.scene() ? engine.scene()->objectCount() : 0);
    return engine.quitRequested() ? engine.exitCode() : 0;
}

}  // namespace

int main(int argc, char** argv) {
    hh::Options o;
    std::string error;
    if (!hh::parseOptions(argc, argv, o, error) || !hh::checkOptions(o, error)) {
        if (!error.empty()) {
            std::fprintf(stderr, "hollowhouse: %s\n", error.c_str());
            std::fputs(hh::usageText().c_str(), stderr);
            return 2;
        }
        std::printf("%s\n%s\nscenario commands (--scenario FILE, one a line):\n%s", hh::usageText().c_str(),
                    hh::optionsHelpText().c_str(), hh::scenarioCommandsText().c_str());
        return 0;
    }
    if (!o.shots.empty() && o.scenario.empty()) {
        std::fprintf(stderr, "hollowhouse: --shots goes with --scenario\n");
        return 2;
    }
    if (!o.scenario.empty() || o.monkey > 0) o.headless = true;
    // A screenshot run needs no sound card; keep SDL from probing one.
    if (!o.screenshot.empty() || !o.shots.empty()) setenv("SDL_AUDIODRIVER", "dummy", 0);

    // Before the sound card is opened: without a display it would only add
    // its own complaints to ours.
    if (!o.headless && !hh::canShowWindow()) return 3;

    // The system's services outlive the engine, whose run object uses them.
    std::unique_ptr<hh::OperatingSystem> system = hh::createSdlOperatingSystem();
    hh::Engine engine;
#ifdef HH_FIXTURE_SCRIPTS
    hh::fixtures::registerScripts(engine.types());
#endif
    engine.setSceneSource(std::make_unique<hh::JsonSceneSource>(engine));
    auto assets = makeAssets(o, argv[0], error);
    if (!assets) {
        std::fprintf(stderr, "hollowhouse: %s\n", error.c_str());
        return 2;
    }
    engine.setAssets(std::move(assets));
    // One seed for the run, printed by the monkey so that any run can be repeated.
    const uint64_t seed =
        o.seed ? *o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine.random().setSeed(seed);
    engine.profiler().setEnabled(o.profile);
    auto& ui = engine.addSystem(std::make_unique<hh::UiSystem>(engine));
    // Every scene gets its own physics and navigation world; scenes without
    // colliders or walkable floors simply leave them empty.
    auto& physics = engine.addSystem(std::make_unique<hh::PhysicsSystem>(
        engine, [](const hh::Scene&) { return hh::createBulletPhysicsWorld(); }));
    // Every press goes to the collider seen under it too.
    ui.setWorldPicker(std::bind_front(&hh::PhysicsSystem::pick, &physics));
    engine.addSystem(std::make_unique<hh::NavSystem>(
        engine,
        [](const hh::Scene&) -> std::unique_ptr<hh::NavWorld> { return hh::createDetourNavWorld(); }));
    // Headless runs record every play; the window build mixes through SDL2_mixer.
    std::unique_ptr<hh::audio::AudioDevice> audio;
    if (o.headless)
        audio = std::make_unique<hh::audio::RecordingAudioDevice>();
    else
        audio = hh::audio::createSdlAudioDevice();
    engine.addSystem(std::make_unique<hh::AudioSystem>(engine, std::move(audio)));
    // The window build follows the system's language unless one is given.
    std::string language = o.deviceLanguage;
    if (language.empty() && !o.headless) language = hh::deviceLanguage(*system);
    hh::game::install(engine, {o.dataDir, language, o.headless, system.get()});
    // The cut-out a phone would report, as it would report it: an input event.
    if (const hh::SafeMargins& m = o.safeArea; m.left || m.top || m.right || m.bottom)
        ui.push(hh::input::SafeArea{m.left, m.top, m.right, m.bottom});
    // Who the game is in the store comes with the assets, so a release changes it
    // without a build; a broken file stops the start rather than send players
    // to the wrong page.
    if (engine.assets().exists("app.json")) {
        std::optional<std::string> text = engine.assets().read("app.json", error);
        std::optional<hh::AppSettings> app;
        if (text) app = hh::parseAppSettings(*text, engine.assets().describe("app.json"), &error);
        if (!app) {
            std::fprintf(stderr, "hollowhouse: %s\n", error.c_str());
            return 2;
        }
        hh::game::gameRun(engine).app = *app;
    }
    // A chapter started from the command line plays in the mode asked for.
    if (o.mode >= 0) hh::game::globals(engine).GameMode = o.mode;

    hh::MemoryWatch* memory =
        o.memory ? &engine.addSystem(std::make_unique<hh::MemoryWatch>(engine)) : nullptr;

    int rc;
    if (!o.scenario.empty()) {
        hh::ScenarioHooks hooks = hh::makeScenarioHooks(engine, o.frameTime);
        hooks.adReward = [&engine](bool grant) { hh::game::queueRewardOutcome(engine, grant); };
        hooks.untranslated = [&engine] { return hh::game::untranslatedMessages(engine); };
        // Lifecycle events take the window build's path: handled at once,
        // then into the input path.
        hh::Lifecycle lifecycle(hh::Lifecycle::gameHooks(engine));
        hooks.lifecycle = [&lifecycle, &engine](bool background) {
            if (background)
                lifecycle.handle(hh::input::WillEnterBackground{});
            else
                lifecycle.handle(hh::input::DidEnterForeground{});
            std::vector<hh::input::InputEvent> handled;
            lifecycle.take(handled);
            for (auto& e : handled) engine.system<hh::UiSystem>()->push(e);
        };
        hooks.paused = [&lifecycle] { return lifecycle.background(); };
        hooks.saved = [&engine](const std::string& root, const std::string& key, std::string& err) {
            return hh::game::savedOnDisk(engine, root, key, err);
        };
        std::unique_ptr<hh::ShotWindow> shots;
        if (!o.shots.empty()) {
            std::string err;
            std::error_code ec;
            fs::create_directories(o.shots, ec);
            if (!(shots = hh::ShotWindow::open(engine, o.size, err))) {
                std::fprintf(stderr, "hollowhouse: --shots: %s\n", err.c_str());
                return 3;
            }
            shots->setQuality(hh::graphicsQuality(engine, o));
            hooks.screenshot = [&shots, dir = fs::path(o.shots)](const std::string& name, std::string& err) {
                return shots->shoot((dir / (name + ".png")).string(), err);
            };
        }
        hh::ScenarioRunner runner(engine, std::move(hooks), o.frameTime);
        rc = runner.runFile(o.scenario);
    } else if (o.monkey > 0) {
        hh::MonkeyOptions m;
        m.seconds = o.monkey;
        m.seed = seed;
        m.frameTime = o.frameTime;
        m.verbose = o.verbose;
        if (!o.scene.empty()) m.firstScene = o.scene;
        m.adReward = [&engine](bool grant) { hh::game::queueRewardOutcome(engine, grant); };
        hh::Lifecycle lifecycle(hh::Lifecycle::gameHooks(engine));
        m.notice = [&lifecycle, &engine](const hh::input::InputEvent& e) {
            lifecycle.handle(e);
            std::vector<hh::input::InputEvent> handled;
            lifecycle.take(handled);
            for (auto& h : handled) engine.system<hh::UiSystem>()->push(h);
        };
        rc = hh::runMonkey(engine, m);
    } else if (o.headless && !o.autopilot.empty()) {
        hh::AutopilotOptions a;
        a.escape = o.autopilot;
        a.verbose = o.verbose;
        a.report = o.report;
        a.mode = o.mode < 0 ? 0 : o.mode;
        a.frameTime = o.frameTime;
        rc = hh::runAutopilot(engine, a);
    } else if (o.headless) {
        rc = runHeadless(engine, o);
    } else {
        rc = hh::runWindow(engine, o, o.scene.empty() ? hh::game::firstScene() : o.scene);
    }
    if (o.profile) std::fputs(engine.profiler().report().c_str(), stdout);
    if (memory) memory->report(stdout);
    return rc;
}
