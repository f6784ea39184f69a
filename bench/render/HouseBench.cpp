// Frame rate of the chapter-1 house under Xvfb's software renderer, at
// 1280x720 (or the size given by --size WIDTHxHEIGHT, a phone's 2400x1080
// say) with vsync off: assets/scenes/game.json loaded through the engine
// and the game, run past the opening (the walk behind the black curtain) so
// the player stands at the spawn point with the HUD up, then the frame
// builder's draw list rendered from each view below.
//   LivingSpawn    the player's own camera where the chapter starts
//   LivingCorner   from the bookshelf corner across the living room to the fireplace
//   KitchenTable   by the kitchen table, looking at the counter
//   KitchenDoor    from the kitchen's far corner back towards the living room
//   Yard           outdoors south-east of the house, the grandfather's yard, the
//                  garage and the lamp post under the moon
// --quality low draws them as the low graphics setting does (no shadows, no
// full-screen pass). At the end: the material tiles' generation time and memory.
// Each prints min/median/max over repetitions; "fps" is the median's rate.
// The time is the wall clock's; the CPU column is the whole process's, the
// rasteriser's threads included: the frame's work, which a busy machine
// changes far less than its wall time. Mesa's rasteriser runs as many
// threads as LP_NUM_THREADS says (the machine's cores when unset); the
// figures are comparable only at the same count, which the end line prints.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "../MinMax.h"
#include "app/WorldSystems.h"
#include "game/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/render/gl/VirtualDisplay.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace hh;

struct View {
    const char* name;
    std::optional<Vec3> position;  // empty: the player's camera as it stands
    Vec3 angles;                   // pitch, yaw, roll in degrees
};

const View kViews[] = {
    {"LivingSpawn", std::nullopt, {}},
    {"LivingCorner", Vec3{-2.6f, 1.6f, 0.6f}, {8, -55, 0}},
    {"KitchenTable", Vec3{-6.0f, 1.6f, 8.2f}, {10, 0, 0}},
    {"KitchenDoor", Vec3{-9.2f, 1.6f, 13.2f}, {6, 150, 0}},
    {"Yard", Vec3{4.0f, 1.6f, -9.0f}, {5, 30, 0}},
};

struct House {
    std::unique_ptr<render::Window> window;
    Engine engine;
    render::RenderFrame frame;  // the spawn view's draw list
};

// Game frames run before drawing: the opening's walk takes about 13 s, the
// standing up a few more; then the curtain, the blood overlay and the
// opening's camera are gone and the HUD is up.
constexpr int kWarmFrames = 60 * 20;

std::unique_ptr<House> h;
int gWidth = 1280, gHeight = 720;
render::Quality gQuality = render::Quality::Full;

House& house() {
    if (h) return *h;
    h = std::make_unique<House>();
    render::WindowOptions options;
    options.vsync = false;
    options.width = gWidth;
    options.height = gHeight;
    h->window = render::gl::createGlWindow(options);

    Engine& engine = h->engine;
    engine.setSceneSource(std::make_unique<JsonSceneSource>(engine));
    engine.setAssetRoots({std::filesystem::path(HH_SOURCE_DIR) / "assets"});
    engine.random().setSeed(1);
    UiSystem& ui = addWorldSystems(engine).ui;
    ui.setScreenSize(h->window->width(), h->window->height());
    engine.addSystem(std::make_unique<AudioSystem>(engine, std::make_unique<audio::RecordingAudioDevice>()));
    const auto data = std::filesystem::temp_directory_path() / "hollowhouse-render-bench";
    game::install(engine, {data.string(), "English", true});
    if (std::string error = engine.loadSceneNow("game"); !error.empty()) {
        std::fprintf(stderr, "bench_render_house: %s\n", error.c_str());
        std::exit(1);
    }
    engine.runCreationHandlers();
    for (int i = 0; i < kWarmFrames; ++i) engine.frame(1.0f / 60);
    buildRenderFrame(*engine.scene(), &ui, {float(h->window->width()), float(h->window->height())}, h->frame);
    return *h;
}

void finish(render::Window& w) {
    w.present();
    glFinish();
}

void HouseView(benchmark::State& state, const View& view) {
    House& h = house();
    render::RenderFrame frame = h.frame;
    if (view.position && !frame.cameras.empty()) {
        frame.cameras[0].position = *view.position;
        frame.cameras[0].rotation = Quat::euler(view.angles);
    }
    render::Renderer& r = h.window->renderer();
    r.setQuality(gQuality);
    r.render(frame);  // labels rasterised once, as in play
    finish(*h.window);
    if (const char* dir = std::getenv("HH_BENCH_SHOTS")) {
        std::string error;
        if (!r.saveScreenshot(std::string(dir) + "/" + view.name + ".png", &error))
            std::fprintf(stderr, "bench_render_house: %s\n", error.c_str());
    }
    for (auto _ : state) {
        r.render(frame);
        finish(*h.window);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = double(r.stats().drawCalls);
    state.counters["lights"] = double(frame.pointLights.size());
    state.SetLabel(std::to_string(gWidth) + "x" + std::to_string(gHeight) +
                   (gQuality == render::Quality::Low ? " low" : " full"));
}

// Takes "--size WIDTHxHEIGHT" out of the arguments; false when it is malformed.
bool takeSize(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") != 0) continue;
        int w = 0, hgt = 0;
        char tail = 0;
        if (i + 1 >= argc || std::sscanf(argv[i + 1], "%dx%d%c", &w, &hgt, &tail) != 2 || w < 16 ||
            hgt < 16 || w > 8192 || hgt > 8192)
            return false;
        gWidth = w;
        gHeight = hgt;
        for (int k = i; k + 2 <= argc; ++k) argv[k] = argv[k + 2];
        argc -= 2;
        return true;
    }
    return true;
}

// Takes "--quality low|full" out of the arguments; false when it is neither.
bool takeQuality(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quality") != 0) continue;
        if (i + 1 >= argc) return false;
        if (std::strcmp(argv[i + 1], "low") == 0)
            gQuality = render::Quality::Low;
        else if (std::strcmp(argv[i + 1], "full") != 0)
            return false;
        for (int k = i; k + 2 <= argc; ++k) argv[k] = argv[k + 2];
        argc -= 2;
        return true;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!takeSize(argc, argv)) {
        std::fprintf(stderr, "bench_render_house: --size takes WIDTHxHEIGHT, 16 to 8192 pixels each\n");
        return 2;
    }
    if (!takeQuality(argc, argv)) {
        std::fprintf(stderr, "bench_render_house: --quality takes low or full\n");
        return 2;
    }
    // The same software rasteriser as the tests, so figures compare across machines.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    render::gl::VirtualDisplay display(gWidth, gHeight);
    for (const View& v : kViews)
        benchmark::RegisterBenchmark(v.name, [&v](benchmark::State& s) { HouseView(s, v); })
            // Mesa rasterises on its own threads: wall time is the frame's cost.
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MeasureProcessCPUTime()
            ->MinTime(1.0)
            ->Repetitions(5)
            ->ComputeStatistics("min", hh::bench::minOf)
            ->ComputeStatistics("max", hh::bench::maxOf)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("rasteriser threads: %s\n", threads ? threads : "unset (one a core)");
    if (h) {
        const render::RenderStats s = h->window->renderer().stats();
        std::printf(
            "materials: %d pattern tiles, %.1f ms to generate on worker threads (the first frame waited "
            "%.1f ms), %.2f MB with mipmaps; shadow maps drawn %llu times\n",
            s.patternTextures, s.patternMilliseconds, s.patternWaitMilliseconds,
            double(s.patternBytes) / (1024 * 1024), static_cast<unsigned long long>(s.shadowRenders));
    }
    h.reset();  // before the display goes
    return 0;
}
