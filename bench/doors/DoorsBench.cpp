// What doors and breakables cost a frame.
//
// Corridor: three antagonists walk to and fro along a corridor of 40 hinged
// doors, 2.5 m apart, opening each door they reach through its trigger; the
// doors are shut again behind them every 2 s, so every door opens many times.
//
// Barrel: the frame in which a barrel is broken: its action, the 13 pieces of
// its debris built as rigid bodies, its sound, and the physics step that
// throws the pieces apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "../MinMax.h"
#include "game/Game.h"
#include "game/world/Door.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/detour/DetourNavWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/bullet/BulletPhysicsWorld.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct World {
    hh::Engine engine;

    explicit World(const char* scene) {
        const fs::path src(HH_SOURCE_DIR);
        engine.setSceneSource(std::make_unique<hh::JsonSceneSource>(engine));
        engine.setAssetRoots({src / "bench/doors/assets", src / "assets"});
        engine.setLogSink([](hh::LogLevel, const std::string&) {});
        engine.addSystem(std::make_unique<hh::PhysicsSystem>(
            engine, [](const hh::Scene&) { return hh::createBulletPhysicsWorld(); }));
        engine.addSystem(std::make_unique<hh::NavSystem>(
            engine,
            [](const hh::Scene&) -> std::unique_ptr<hh::NavWorld> { return hh::createDetourNavWorld(); }));
        const fs::path data = fs::temp_directory_path() / "hh-bench-doors";
        hh::game::install(engine, {data.string(), "English", true});
        if (!engine.loadSceneNow(scene).empty()) std::abort();
        engine.runCreationHandlers();
    }
};

struct Corridor : World {
    hh::GameObject* bots[3] = {};
    std::vector<hh::game::Door*> doors;
    double clock = 0;
    double nextShut = 2;
    int opened = 0;

    Corridor() : World("doors_corridor") {
        for (int i = 0; i < 3; ++i) bots[i] = engine.scene()->find("Bot" + std::to_string(i));
        for (int i = 0; i < 40; ++i)
            doors.push_back(engine.scene()->find("door" + std::to_string(i))->getComponent<hh::game::Door>());
    }

    void step() {
        clock += kFrame;
        for (int i = 0; i < 3; ++i) {
            // 100 m up and down the corridor at 3.5 m/s, each a little behind the other.
            const double s = std::fmod(clock * 3.5 + i * 9.0, 200.0);
            const double x = -52 + (s < 100 ? s : 200 - s);
            bots[i]->transform().setPosition({float(x), 0.9f, 0.45f - 0.3f * i});
        }
        if (clock >= nextShut) {
            nextShut += 2;
            for (auto* d : doors)
                if (d->Open) {
                    d->OpenClose();
                    ++opened;
                }
        }
        engine.frame(kFrame);
    }
};

void BM_CorridorFrame(benchmark::State& st) {
    Corridor c;
    for (int i = 0; i < 300; ++i) c.step();
    c.opened = 0;
    for (auto _ : st) c.step();
    st.counters["doorsShut"] = c.opened;
}

void BM_BarrelBreakFrame(benchmark::State& st) {
    World w("doors_yard");
    hh::Scene& scene = *w.engine.scene();
    for (auto _ : st) {
        st.PauseTiming();
        hh::GameObject* barrel = scene.instantiate("Props/Barrel", {0, 0, 0}, hh::Quat::identity());
        w.engine.frame(kFrame);  // its creation handler finds the player
        hh::Component* script = barrel->getComponent("ActionBochka");
        st.ResumeTiming();
        w.engine.callOperation(*script, "TakeObject");
        w.engine.frame(kFrame);
        st.PauseTiming();
        if (hh::GameObject* heap = scene.find("BochkaEmu")) scene.destroy(*heap);
        w.engine.frame(kFrame);
        st.ResumeTiming();
    }
}

BENCHMARK(BM_CorridorFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(7)
    ->ComputeStatistics("min", hh::bench::minOf)
    ->ComputeStatistics("max", hh::bench::maxOf);
BENCHMARK(BM_BarrelBreakFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200)
    ->Repetitions(7)
    ->ComputeStatistics("min", hh::bench::minOf)
    ->ComputeStatistics("max", hh::bench::maxOf);

}  // namespace

BENCHMARK_MAIN();
