// The menus' share of the budget, headless: the switch into each menu scene
// (the old scene discarded, the new one built from its file and its creation
// handlers run: the table fill, the saved progress read, the panels found and
// hidden) and a frame of each once it is open (the UI pass, the character
// screen's turntable and poses).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../MinMax.h"
#include "game/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/bullet/BulletPhysicsWorld.h"
#include "platform/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const char* const kScenes[] = {"main", "pregame", "chapters", "infocharacter"};

struct Menus {
    hh::Engine engine;

    Menus() {
        const fs::path src(HH_SOURCE_DIR);
        engine.setSceneSource(std::make_unique<hh::JsonSceneSource>(engine));
        engine.setAssetRoots({src / "assets"});
        engine.setLogSink([](hh::LogLevel, const std::string&) {});
        auto& ui = engine.addSystem(std::make_unique<hh::UiSystem>(engine));
        engine.addSystem(
            std::make_unique<hh::AudioSystem>(engine, std::make_unique<hh::audio::RecordingAudioDevice>()));
        auto& physics = engine.addSystem(std::make_unique<hh::PhysicsSystem>(
            engine, [](const hh::Scene&) { return hh::createBulletPhysicsWorld(); }));
        ui.setWorldPicker(std::bind_front(&hh::PhysicsSystem::pick, &physics));
        const fs::path data = fs::temp_directory_path() / "hh-bench-menus";
        fs::create_directories(data);
        hh::game::install(engine, {data.string(), "English", true});
    }
    void open(const char* scene) {
        if (!engine.loadSceneNow(scene).empty()) std::abort();
        engine.runCreationHandlers();
    }
};

void BM_OpenMenuScene(benchmark::State& st) {
    Menus m;
    const char* scene = kScenes[st.range(0)];
    // Another scene first, so that every iteration is a real switch; the
    // file cache and the templates are warm after it, as in play.
    m.open(scene);
    for (auto _ : st) {
        st.PauseTiming();
        m.open(st.range(0) == 0 ? "pregame" : "main");
        st.ResumeTiming();
        m.open(scene);
    }
    st.SetLabel(scene);
}
BENCHMARK(BM_OpenMenuScene)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(50)
    ->Repetitions(7)
    ->ComputeStatistics("min", hh::bench::minOf)
    ->ComputeStatistics("max", hh::bench::maxOf);

void BM_MenuFrame(benchmark::State& st) {
    Menus m;
    m.open(kScenes[st.range(0)]);
    for (int i = 0; i < 60; ++i) m.engine.frame(kFrame);
    for (auto _ : st) m.engine.frame(kFrame);
    st.SetLabel(kScenes[st.range(0)]);
}
BENCHMARK(BM_MenuFrame)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(7)
    ->ComputeStatistics("min", hh::bench::minOf)
    ->ComputeStatistics("max", hh::bench::maxOf);

}  // namespace

BENCHMARK_MAIN();
