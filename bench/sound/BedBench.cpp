// The sound bed's share of a frame: chapter 1's idle frames (Ghost mode,
// nobody touching the screen, the opening over) with the bed as the level
// has it, and with its objects (the room tones, the clock, the heart)
// switched off. The difference of the medians is what the bed costs; the
// loops themselves are mixed by the audio device, outside the frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "../MinMax.h"
#include "app/WorldSystems.h"
#include "game/Game.h"
#include "game/state/GameRun.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Chapter {
    hh::Engine engine;

    explicit Chapter(bool bed) {
        const fs::path data = fs::temp_directory_path() / "hh-bench-sound-bed";
        engine.setSceneSource(std::make_unique<hh::JsonSceneSource>(engine));
        engine.setAssetRoots({fs::path(HH_SOURCE_DIR) / "assets"});
        engine.setLogSink([](hh::LogLevel, const std::string&) {});
        engine.random().setSeed(1);
        hh::addWorldSystems(engine);
        engine.addSystem(
            std::make_unique<hh::AudioSystem>(engine, std::make_unique<hh::audio::RecordingAudioDevice>()));
        hh::game::install(engine, {data.string(), "English", true});
        hh::game::globals(engine).GameMode = 0;
        if (!engine.loadSceneNow("game").empty()) std::abort();
        engine.runCreationHandlers();
        if (!bed) {
            hh::Scene& scene = *engine.scene();
            for (const char* name : {"Sound", "FPSController/Heart"}) {
                hh::GameObject* g = scene.find(name);
                if (!g) std::abort();
                g->setActive(false);
            }
        }
        for (int i = 0; i < 16 * 60; ++i) engine.frame(kFrame);  // past the opening
    }
};

void BM_Chapter1IdleFrame(benchmark::State& st) {
    Chapter chapter(st.range(0) != 0);
    for (auto _ : st) chapter.engine.frame(kFrame);
    st.SetLabel(st.range(0) ? "with the sound bed" : "without it");
}
BENCHMARK(BM_Chapter1IdleFrame)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(7)
    ->ComputeStatistics("min", hh::bench::minOf)
    ->ComputeStatistics("max", hh::bench::maxOf);

}  // namespace

BENCHMARK_MAIN();
