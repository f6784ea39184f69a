// hollowhouse: the game in a window, or headless for tests and demos.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "app/AssetPaths.h"
#include "app/Lifecycle.h"
#include "app/MemoryWatch.h"
#include "app/Options.h"
#include "app/Presenter.h"
#include "app/ScenarioInput.h"
#include "app/ScenarioRunner.h"
#include "app/WorldSystems.h"
#include "app/autopilot/Autopilot.h"
#include "app/monkey/Monkey.h"
#include "app/replay/Recorder.h"
#include "app/replay/Replayer.h"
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
    hh::replay::noteCommand(engine, "scene " + scene);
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

// Sets the engine up as the game runs: assets, seed, systems, the game, the
// mode. `localAds` unset: the stand-in of the build. Returns the device
// language given to the game; false with `error` set when the assets cannot
// be had.
bool setUp(hh::Engine& engine, const hh::Options& o, const char* argv0, hh::OperatingSystem* system,
           std::optional<bool> localAds, std::string& language, std::string& error) {
#ifdef HH_FIXTURE_SCRIPTS
    hh::fixtures::registerScripts(engine.types());
#endif
    engine.setSceneSource(std::make_unique<hh::JsonSceneSource>(engine));
    auto assets = makeAssets(o, argv0, error);
    if (!assets) return false;
    engine.setAssets(std::move(assets));
    engine.random().setSeed(*o.seed);
    engine.profiler().setEnabled(o.profile);
    hh::UiSystem& ui = hh::addWorldSystems(engine).ui;
    // Headless runs record every play; the window build mixes through SDL2_mixer.
    std::unique_ptr<hh::audio::AudioDevice> audio;
    if (o.headless)
        audio = std::make_unique<hh::audio::RecordingAudioDevice>();
    else
        audio = hh::audio::createSdlAudioDevice();
    engine.addSystem(std::make_unique<hh::AudioSystem>(engine, std::move(audio)));
    // The window build follows the system's language unless one is given.
    language = o.deviceLanguage;
    if (language.empty() && !o.headless && system) language = hh::deviceLanguage(*system);
    hh::game::install(engine, {o.dataDir, language, o.headless, system, localAds});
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
        if (!app) return false;
        hh::game::gameRun(engine).app = *app;
    }
    // A chapter started from the command line plays in the mode asked for.
    if (o.mode >= 0) hh::game::globals(engine).GameMode = o.mode;
    return true;
}

// The scenario runner's hooks on the game: the input path, the advert
// outcomes, the translations, the lifecycle as the window build handles it,
// the data folder.
hh::ScenarioHooks gameScenarioHooks(hh::Engine& engine, float frameTime, hh::Lifecycle& lifecycle) {
    hh::ScenarioHooks hooks = hh::makeScenarioHooks(engine, frameTime);
    hooks.adReward = [&engine](bool grant) { hh::game::queueRewardOutcome(engine, grant); };
    hooks.untranslated = [&engine] { return hh::game::untranslatedMessages(engine); };
    // Lifecycle events take the window build's path: handled at once,
    // then into the input path.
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
    // A recording in progress keeps what acts on the game besides its input.
    hooks.acted = [&engine](const std::string& line) { hh::replay::noteCommand(engine, line); };
    return hooks;
}

std::string absolute(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

// The header of a recording of this run: how it was set up, and what the
// data folder held before the game read it.
hh::replay::Recording recordingHeader(const hh::Engine& engine, const hh::Options& o,
                                      const std::string& language) {
    hh::replay::Recording h;
    h.seed = *o.seed;
    if (o.mode >= 0) h.mode = o.mode;
    h.language = language;
    h.localAds = !o.headless;
    for (const std::string& dir : o.assets) h.assets.push_back(absolute(dir));
    if (!o.pack.empty()) h.pack = absolute(o.pack);
    auto folder = hh::game::dataFolder(engine);
    for (std::string_view name : hh::replay::kDocuments) {
        std::optional<std::string> bytes;
        if (folder) {
            std::ifstream in(*folder / name, std::ios::binary);
            if (in)
                bytes = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        h.documents.emplace_back(std::string(name), std::move(bytes));
    }
    return h;
}

// A data folder of the replay's own, holding what the recorded run's held at
// its start; removed when the replay ends, so a replay never touches the
// player's saves.
class ReplayFolder {
  public:
    bool make(const hh::replay::Recording& r, std::string& error) {
        std::string tmpl = (fs::temp_directory_path() / "hollowhouse-replay-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) {
            error = "cannot make a data folder for the replay: " + std::string(std::strerror(errno));
            return false;
        }
        path_ = buf.data();
        for (const auto& [name, bytes] : r.documents) {
            if (!bytes) continue;
            std::ofstream out(path_ / name, std::ios::binary);
            out << *bytes;
            if (!out) {
                error = (path_ / name).string() + ": cannot be written";
                return false;
            }
        }
        return true;
    }
    ~ReplayFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Replays `file` on a fresh engine, headless unless `window`. Returns the
// exit code (0 matched, 1 diverged, 2 a recording that cannot be followed,
// 3 no window).
int replay(const std::string& file, const hh::Options& given, const char* argv0, bool window) {
    hh::replay::Recording rec;
    std::string error;
    if (!hh::replay::readRecording(file, rec, error)) {
        std::fprintf(stderr, "hollowhouse: %s\n", error.c_str());
        return 2;
    }
    ReplayFolder folder;
    if (!folder.make(rec, error)) {
        std::fprintf(stderr, "hollowhouse: %s\n", error.c_str());
        return 2;
    }
    hh::Options o = given;
    o.headless = !window;
    o.seed = rec.seed;
    o.mode = rec.mode.value_or(-1);
    o.deviceLanguage = rec.language;
    o.assets = rec.assets;
    o.pack = rec.pack;
    o.dataDir = folder.path().string();
    hh::Engine engine;
    std::string language;
    // No system: a replay opens no store page and reads no private folder.
    if (!setUp(engine, o, argv0, nullptr, rec.localAds, language, error)) {
        std::fprintf(stderr, "hollowhouse: %s\n", error.c_str());
        return 2;
    }
    hh::Lifecycle lifecycle(hh::Lifecycle::gameHooks(engine));
    hh::ScenarioRunner runner(engine, gameScenarioHooks(engine, o.frameTime, lifecycle), o.frameTime);
    hh::replay::Replayer replayer(engine, rec, [&](const std::string& line, int lineNo, std::string& err) {
        return runner.runLine(line, file, lineNo, err);
    });
    if (window) return hh::runWindowReplay(engine, o, replayer);
    while (replayer.step()) {
    }
    return replayer.finish(stdout);
}

// Options that do not go together.
bool refuse(const hh::Options& o) {
    const char* why = nullptr;
    if (!o.replay.empty() && (!o.record.empty() || !o.scenario.empty() || !o.autopilot.empty() ||
                              o.monkey > 0 || !o.scene.empty() || !o.dataDir.empty() || o.seed))
        why = "--replay takes its scene, seed, saves and input from the recording alone";
    else if (!o.record.empty() && o.monkey > 0)
        why = "the monkey's console acts (items in hand, modes, scene loads) cannot be recorded";
    else if (o.checkReplay && o.record.empty())
        why = "--check-replay goes with --record";
    if (why) std::fprintf(stderr, "hollowhouse: %s\n", why);
    return why != nullptr;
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
    if (refuse(o)) return 2;
    if (!o.scenario.empty() || o.monkey > 0) o.headless = true;
    // A screenshot run needs no sound card; keep SDL from probing one.
    if (!o.screenshot.empty() || !o.shots.empty()) setenv("SDL_AUDIODRIVER", "dummy", 0);

    // Before the sound card is opened: without a display it would only add
    // its own complaints to ours.
    if (!o.headless && !hh::canShowWindow()) return 3;

    // The system's services outlive the engine, whose run object uses them.
    std::unique_ptr<hh::OperatingSystem> system = hh::createSdlOperatingSystem();
    if (!o.replay.empty()) return replay(o.replay, o, argv[0], !o.headless);

    // One seed for the run, printed by the monkey and recorded, so that any run can be repeated.
    if (!o.seed) o.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    hh::Engine engine;
    std::string language;
    if (!setUp(engine, o, argv[0], system.get(), std::nullopt, language, error)) {
        std::fprintf(stderr, "hollowhouse: %s\n", error.c_str());
        return 2;
    }

    hh::MemoryWatch* memory =
        o.memory ? &engine.addSystem(std::make_unique<hh::MemoryWatch>(engine)) : nullptr;
    hh::replay::Recorder* recorder = nullptr;
    if (!o.record.empty()) {
        auto r = hh::replay::Recorder::open(engine, o.record, recordingHeader(engine, o, language), error);
        if (!r) {
            std::fprintf(stderr, "hollowhouse: --record: %s\n", error.c_str());
            return 2;
        }
        recorder = &engine.addSystem(std::move(r));
    }

    int rc;
    if (!o.scenario.empty()) {
        hh::Lifecycle lifecycle(hh::Lifecycle::gameHooks(engine));
        hh::ScenarioHooks hooks = gameScenarioHooks(engine, o.frameTime, lifecycle);
        std::unique_ptr<hh::ShotWindow> shots;
        if (!o.shots.empty()) {
            std::string err;
            std::error_code ec;
            fs::create_directories(o.shots, ec);
            if (!(shots = hh::ShotWindow::open(engine, o.size, err))) {
                std::fprintf(stderr, "hollowhouse: --shots: %s\n", err.c_str());
                return 3;
            }
            shots->forceQuality(hh::forcedQuality(o));
            hooks.screenshot = [&shots, dir = fs::path(o.shots)](const std::string& name, std::string& err) {
                return shots->shoot((dir / (name + ".png")).string(), err);
            };
        }
        hh::ScenarioRunner runner(engine, std::move(hooks), o.frameTime);
        rc = runner.runFile(o.scenario);
    } else if (o.monkey > 0) {
        hh::MonkeyOptions m;
        m.seconds = o.monkey;
        m.seed = *o.seed;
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
    if (recorder) {
        if (!recorder->finish(error)) {
            std::fprintf(stderr, "hollowhouse: --record: %s\n", error.c_str());
            return rc ? rc : 1;
        }
        std::printf("recorded %s: %llu frames\n", o.record.c_str(),
                    static_cast<unsigned long long>(recorder->frames()));
        if (o.checkReplay) {
            int replayed = replay(o.record, o, argv[0], false);
            if (rc == 0) rc = replayed;
        }
    }
    return rc;
}
