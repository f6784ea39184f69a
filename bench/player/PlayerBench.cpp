// The player's share of a frame in the fixture room with the player rig and
// its HUD: the whole engine loop while the player walks a circle with the
// stick held, turns with the look finger and carries the saw (movement with
// its ground cast and footsteps, the look, the held-item step), and the two
// frames of swapping the held item (put-down at the drop point, the new item
// shown with its tip).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "../MinMax.h"
#include "game/Game.h"
#include "game/state/GameRun.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/bullet/BulletPhysicsWorld.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Room {
    hh::Engine engine;
    hh::UiSystem* ui = nullptr;

    Room() {
        const fs::path src(HH_SOURCE_DIR);
        engine.setSceneSource(std::make_unique<hh::JsonSceneSource>(engine));
        engine.setAssetRoots({src / "tests/fixtures", src / "assets"});
        engine.setLogSink([](hh::LogLevel, const std::string&) {});
        ui = &engine.addSystem(std::make_unique<hh::UiSystem>(engine));
        engine.addSystem(
            std::make_unique<hh::AudioSystem>(engine, std::make_unique<hh::audio::RecordingAudioDevice>()));
        auto& physics = engine.addSystem(std::make_unique<hh::PhysicsSystem>(
            engine, [](const hh::Scene&) { return hh::createBulletPhysicsWorld(); }));
        ui->setWorldPicker(std::bind_front(&hh::PhysicsSystem::pick, &physics));
        const fs::path data = fs::temp_directory_path() / "hh-bench-player";
        hh::game::install(engine, {data.string(), "English", true});
        if (!engine.loadSceneNow("player_room").empty()) std::abort();
        engine.runCreationHandlers();
        hh::game::globals(engine).PositionUP = true;
    }
    hh::Joystick* joystick() {
        hh::GameObject* g = engine.scene()->find("Fixed Joystick");
        return g ? g->getComponent<hh::Joystick>() : nullptr;
    }
};

void BM_WalkLookCarryFrame(benchmark::State& st) {
    Room room;
    hh::game::globals(room.engine).SelectObject = "Saw";
    hh::Joystick* stick = room.joystick();
    if (!stick) std::abort();
    stick->setValue({0.3f, 1.0f});  // forward and a little right: a wide circle with the turning below
    constexpr hh::input::FingerId look{1, 1};
    const hh::Vec2 centre = room.ui->screenSize() * 0.5f;
    room.ui->push(hh::input::FingerDown{look, centre});
    hh::Vec2 at = centre;
    int frame = 0;
    auto step = [&] {
        hh::Vec2 d{(frame++ % 2) ? 3.0f : 2.0f, 0};
        at = at + d;
        if (at.x > centre.x + 300) at.x = centre.x - 300;
        room.ui->push(hh::input::FingerMove{look, at, d});
        room.engine.frame(kFrame);
    };
    for (int i = 0; i < 120; ++i) step();
    for (auto _ : st) step();
    st.counters["sounds_played"] = static_cast<double>(
        static_cast<hh::audio::RecordingAudioDevice&>(room.engine.system<hh::AudioSystem>()->device())
            .playCount());
}
BENCHMARK(BM_WalkLookCarryFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(7)
    ->ComputeStatistics("min", hh::bench::minOf)
    ->ComputeStatistics("max", hh::bench::maxOf);

void BM_SwapHeldItem(benchmark::State& st) {
    Room room;
    const char* items[] = {"Saw", "Knife", "KeyRed", "Wood", "Pistol", "map"};
    size_t i = 0;
    for (int k = 0; k < 30; ++k) room.engine.frame(kFrame);
    for (auto _ : st) {
        hh::game::globals(room.engine).SelectObject = items[i++ % std::size(items)];
        room.engine.frame(kFrame);  // the previous item goes down
        room.engine.frame(kFrame);  // the new one is shown
    }
}
BENCHMARK(BM_SwapHeldItem)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Repetitions(7)
    ->ComputeStatistics("min", hh::bench::minOf)
    ->ComputeStatistics("max", hh::bench::maxOf);

}  // namespace

BENCHMARK_MAIN();
