// Render figures under Xvfb with Mesa's software rasteriser:
//   FixtureRoomFrame   one frame of the fixture room at 1280x720, drawn and shown
//   NewChinesePanel    a full-screen panel of Chinese text never drawn before:
//                      rasterised and uploaded (the cost a new label adds)
//   CachedChinesePanel a frame drawing that panel from its cached texture
// Each prints min/median/max over repetitions.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "../MinMax.h"
#include "FixtureRoom.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/render/gl/VirtualDisplay.h"

namespace {

using namespace hh::render;

std::unique_ptr<Window>& window() {
    static std::unique_ptr<Window> w;
    if (!w) {
        WindowOptions options;
        options.vsync = false;
        w = gl::createGlWindow(options);
    }
    return w;
}

// Waits for the GPU as well, so a frame counts in full.
void finish(Window& w) {
    w.present();
    glFinish();
}

void FixtureRoomFrame(benchmark::State& state) {
    Window& w = *window();
    const RenderFrame frame = fixture::room().frame;
    w.renderer().render(frame);  // labels rasterised once, as in play
    finish(w);
    for (auto _ : state) {
        w.renderer().render(frame);
        finish(w);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = double(w.renderer().stats().drawCalls);
}

// About 900 characters: 45 a line, 20 lines of 28-pixel text fill 1280x720.
std::string chinesePanelText() {
    const std::string phrase = "他们在房子里走来走去，找到钥匙打开大门逃出去，小心不要被老奶奶看见。";
    std::string text;
    while (text.size() < 900 * 3) text += phrase;
    return text;
}

RenderFrame panelFrame(const std::string& text) {
    RenderFrame frame;
    frame.ui.push_back(UiQuad{{0, 0, 1280, 720}, {0.05f, 0.05f, 0.07f, 0.9f}});
    frame.ui.push_back(UiLabel{{20, 20, 1240, 680}, text, 28, {1, 1, 1, 1}, HAlign::Left, VAlign::Top, true});
    return frame;
}

void NewChinesePanel(benchmark::State& state) {
    Window& w = *window();
    const std::string base = chinesePanelText();
    // A different leading number each time makes every label new to the cache.
    static long long serial = 0;
    const auto before = w.renderer().stats().textRasterized;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.renderer().measureText(std::to_string(++serial) + base, 28, 1240));
        glFinish();
    }
    state.counters["rasterized"] = benchmark::Counter(double(w.renderer().stats().textRasterized - before),
                                                      benchmark::Counter::kAvgIterations);
}

void CachedChinesePanel(benchmark::State& state) {
    Window& w = *window();
    const RenderFrame frame = panelFrame(chinesePanelText());
    w.renderer().render(frame);
    finish(w);
    const auto before = w.renderer().stats().textRasterized;
    for (auto _ : state) {
        w.renderer().render(frame);
        finish(w);
    }
    state.counters["rasterized"] = benchmark::Counter(double(w.renderer().stats().textRasterized - before),
                                                      benchmark::Counter::kAvgIterations);
}

void configure(benchmark::internal::Benchmark* b) {
    // Mesa rasterises on its own threads: wall time is the frame's cost.
    b->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->ComputeStatistics("min", hh::bench::minOf)
        ->ComputeStatistics("max", hh::bench::maxOf)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(FixtureRoomFrame)->Apply(configure);
BENCHMARK(NewChinesePanel)->Apply(configure);
BENCHMARK(CachedChinesePanel)->Apply(configure);

}  // namespace

int main(int argc, char** argv) {
    // The same software rasteriser as the tests, so figures compare across machines.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    hh::render::gl::VirtualDisplay display;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window().reset();
    return 0;
}
