// Frame rate of chapter 2 under Xvfb's software renderer, at 1280x720 with
// vsync off: assets/scenes/game2.json loaded through the engine and the game,
// run past the opening flight so the player stands at the spawn point with
// the HUD up, then the frame builder's draw list rendered from each view:
//   YardSpawn      the player's own camera where the chapter starts
//   YardKennel     across the yard to the kennel and the grandfather's post
//   RiverJetty     from the riverbank over the jetty and the mist on the river
//   BridgeDeck     on the bridge, looking over it to the far bank
//   LedgeDoor      on the ledge, at the electrified door
// Each prints min/median/max over repetitions; "fps" is the median's rate.
// HH_BENCH_SHOTS=DIR also writes each view to DIR/<view>.png.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "../MinMax.h"
#include "GameWindow.h"
#include "platform/render/gl/VirtualDisplay.h"

namespace {

using namespace hh;

struct View {
    const char* name;
    std::optional<Vec3> position;  // empty: the player's camera as it stands
    Vec3 angles;                   // pitch, yaw, roll in degrees
};

const View kViews[] = {
    {"YardSpawn", std::nullopt, {}},
    {"YardKennel", Vec3{-108.0f, 1.7f, -112.0f}, {6, 50, 0}},
    {"RiverJetty", Vec3{-118.0f, 1.7f, -86.0f}, {8, -70, 0}},
    {"BridgeDeck", Vec3{-72.0f, 5.7f, -82.0f}, {6, 0, 0}},
    {"LedgeDoor", Vec3{-85.5f, 5.7f, -91.5f}, {4, 110, 0}},
};

// The opening flight lasts 17 s; a little more and the HUD is up.
constexpr int kWarmFrames = 60 * 18;

std::unique_ptr<bench::GameWindow> g;
render::RenderFrame spawnFrame;

bench::GameWindow& chapter() {
    if (g) return *g;
    g = std::make_unique<bench::GameWindow>();
    g->load("game2");
    g->run(kWarmFrames);
    spawnFrame = g->frame();
    return *g;
}

void ChapterView(benchmark::State& state, const View& view) {
    bench::GameWindow& w = chapter();
    render::RenderFrame frame = spawnFrame;
    if (view.position && !frame.cameras.empty()) {
        frame.cameras[0].position = *view.position;
        frame.cameras[0].rotation = Quat::euler(view.angles);
    }
    render::Renderer& r = w.window->renderer();
    w.draw(frame);  // labels rasterised once, as in play
    if (const char* dir = std::getenv("HH_BENCH_SHOTS")) {
        std::string error;
        if (!r.saveScreenshot(std::string(dir) + "/" + view.name + ".png", &error))
            std::fprintf(stderr, "bench_render_game2: %s\n", error.c_str());
    }
    for (auto _ : state) w.draw(frame);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = double(r.stats().drawCalls);
    state.counters["lights"] = double(frame.pointLights.size());
}

}  // namespace

int main(int argc, char** argv) {
    // The same software rasteriser as the tests, so figures compare across machines.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    render::gl::VirtualDisplay display;
    for (const View& v : kViews)
        benchmark::RegisterBenchmark(v.name, [&v](benchmark::State& s) { ChapterView(s, v); })
            // Mesa rasterises on its own threads: wall time is the frame's cost.
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1.0)
            ->Repetitions(5)
            ->ComputeStatistics("min", hh::bench::minOf)
            ->ComputeStatistics("max", hh::bench::maxOf)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g.reset();  // before the display goes
    return 0;
}
