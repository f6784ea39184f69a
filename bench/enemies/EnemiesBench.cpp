// One frame of the engine loop while the three antagonists chase the player
// round the house40 level (a 40 x 40 m floor cut into sixteen rooms): sight
// rays, state steps, path requests and the crowd, physics and the rest.
//
// The player walks a circle of radius 15 m, one turn every 30 s; the
// antagonists are kept on the hunt (a catch would freeze them for 5 s), so
// every frame measured is a chasing frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "../MinMax.h"
#include "game/Game.h"
#include "game/enemies/Antagonist.h"
#include "game/state/GameRun.h"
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
const char* const kHunters[] = {"GrandMA", "GrandPA", "DogGrandPa"};

struct Chase {
    hh::Engine engine;
    hh::GameObject* player = nullptr;
    double clock = 0;

    Chase() {
        const fs::path src(HH_SOURCE_DIR);
        engine.setSceneSource(std::make_unique<hh::JsonSceneSource>(engine));
        engine.setAssetRoots({src / "bench/enemies/assets", src / "tests/fixtures", src / "assets"});
        engine.setLogSink([](hh::LogLevel, const std::string&) {});
        engine.addSystem(std::make_unique<hh::PhysicsSystem>(
            engine, [](const hh::Scene&) { return hh::createBulletPhysicsWorld(); }));
        engine.addSystem(std::make_unique<hh::NavSystem>(
            engine,
            [](const hh::Scene&) -> std::unique_ptr<hh::NavWorld> { return hh::createDetourNavWorld(); }));
        const fs::path data = fs::temp_directory_path() / "hh-bench-enemies";
        hh::game::install(engine, {data.string(), "English", true});
        if (!engine.loadSceneNow("enemies_chase").empty()) std::abort();
        engine.runCreationHandlers();
        player = engine.scene()->find("FPSController");
        // Out of the grandfather's post: the alarm sends him after the player.
        hh::game::gameRun(engine).enemies.humanPa.State2 = 1;
    }

    void step() {
        clock += kFrame;
        const double a = clock * 2 * M_PI / 30.0;
        player->transform().setPosition({15.0f * float(std::cos(a)), 1.0f, 15.0f * float(std::sin(a))});
        // Keep them hunting: the pursuit, not the catch, is what is measured.
        hh::game::globals(engine).PlayerHide = 0;
        for (const char* name : kHunters)
            if (hh::GameObject* g = engine.scene()->find(name))
                if (auto* hunter = g->getComponent<hh::game::Antagonist>()) {
                    if (hunter->State >= hh::game::Antagonist::kAttack)
                        hunter->State = hh::game::Antagonist::kWalk;
                    if (hh::GameObject* cam = hunter->catchCamera.get()) cam->setActive(false);
                }
        engine.frame(kFrame);
    }
};

void BM_ChaseFrame(benchmark::State& st) {
    Chase chase;
    for (int i = 0; i < 300; ++i) chase.step();
    for (auto _ : st) chase.step();
    int hunting = 0;
    for (const char* name : kHunters)
        if (hh::GameObject* g = chase.engine.scene()->find(name))
            if (auto* hunter = g->getComponent<hh::game::Antagonist>()) hunting += hunter->State == 0 ? 1 : 0;
    st.counters["walking"] = hunting;
    st.counters["MaSee"] = hh::game::globals(chase.engine).MaSee;
}
BENCHMARK(BM_ChaseFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(7)
    ->ComputeStatistics("min", hh::bench::minOf)
    ->ComputeStatistics("max", hh::bench::maxOf);

}  // namespace

BENCHMARK_MAIN();
