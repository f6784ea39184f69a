// The engine core under load: a frame of 2,000 trivial behaviours (budget:
// under 50 µs), a search by name in a scene of 2,000 objects, and copying a
// 20-object template in and out of a scene. Figures are min/median/max over
// repetitions (9 unless --benchmark_repetitions says otherwise).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../MinMax.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"

namespace hh {
namespace {

constexpr int kObjects = 2000;
constexpr float kFrame = 1.0f / 60.0f;

std::filesystem::path gAssets;  // holds scenes/empty.json

class BenchCounter : public Behaviour {
  public:
    int count = 0;
    void update() override { ++count; }
};
HH_SCRIPT(BenchCounter) {}

// An engine whose current scene is empty; the fixtures supply the crate template.
std::unique_ptr<Engine> makeEngine() {
    auto engine = std::make_unique<Engine>();
    engine->setSceneSource(std::make_unique<JsonSceneSource>(*engine));
    engine->setAssetRoots({gAssets, std::filesystem::path(HH_SOURCE_DIR) / "tests/fixtures"});
    engine->loadSceneNow("empty");
    return engine;
}

#define HH_BENCH(fn)                                 \
    BENCHMARK(fn)                                    \
        ->Unit(benchmark::kMicrosecond)              \
        ->ComputeStatistics("min", hh::bench::minOf) \
        ->ComputeStatistics("max", hh::bench::maxOf)

void BM_FrameOf2000Behaviours(benchmark::State& state) {
    auto engine = makeEngine();
    Scene& scene = *engine->scene();
    std::vector<BenchCounter*> counters;
    for (int i = 0; i < kObjects; ++i)
        counters.push_back(&scene.create("Counter" + std::to_string(i)).addComponent<BenchCounter>());
    engine->frame(kFrame);  // creation handlers
    int64_t frames = 1;
    for (auto _ : state) {
        engine->frame(kFrame);
        ++frames;
    }
    for (BenchCounter* c : counters)
        if (c->count != frames) state.SkipWithError("a behaviour missed a frame");
    state.counters["updates/frame"] = kObjects;
}
HH_BENCH(BM_FrameOf2000Behaviours);

// 100 rooms of 20 objects (a root and 19 children); the name searched for is
// the last in hierarchy order, or absent, so the search visits everything.
void BM_FindByNameAmong2000(benchmark::State& state) {
    auto engine = makeEngine();
    Scene& scene = *engine->scene();
    for (int room = 0; room < kObjects / 20; ++room) {
        GameObject& root = scene.create("Room" + std::to_string(room));
        for (int i = 0; i < 19; ++i) scene.create("Thing" + std::to_string(room * 19 + i), &root.transform());
    }
    const bool present = state.range(0) != 0;
    const std::string name = present ? "Thing" + std::to_string(kObjects / 20 * 19 - 1) : "Nobody";
    if ((scene.find(name) != nullptr) != present) state.SkipWithError("unexpected search result");
    for (auto _ : state) benchmark::DoNotOptimize(scene.find(name));
    state.SetLabel(present ? "last object" : "no such object");
}
HH_BENCH(BM_FindByNameAmong2000)->Arg(1)->Arg(0);

// Instantiate the 20-object crate (cached after the first load), destroy it,
// and run the frame that removes it.
void BM_InstantiateAndDestroyCrate(benchmark::State& state) {
    auto engine = makeEngine();
    Scene& scene = *engine->scene();
    for (auto _ : state) {
        GameObject* crate = scene.instantiate("Fixtures/Crate", {0, 1, 2}, Quat::identity());
        if (!crate) {
            state.SkipWithError("no crate template");
            break;
        }
        if (scene.objectCount() != 20) state.SkipWithError("the crate is not 20 objects");
        scene.destroy(*crate);
        engine->frame(kFrame);
    }
    if (scene.objectCount() != 0) state.SkipWithError("crates left behind");
}
HH_BENCH(BM_InstantiateAndDestroyCrate);

}  // namespace
}  // namespace hh

int main(int argc, char** argv) {
    std::string folder = (std::filesystem::temp_directory_path() / "hh-bench-core-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    hh::gAssets = folder;
    std::filesystem::create_directories(hh::gAssets / "scenes");
    std::ofstream(hh::gAssets / "scenes/empty.json") << R"({"objects": []})";

    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=9";
    std::string onlyStats = "--benchmark_report_aggregates_only=true";
    bool repsGiven = std::any_of(args.begin(), args.end(), [](const char* a) {
        return std::strncmp(a, "--benchmark_repetitions", 23) == 0;
    });
    if (!repsGiven) args.insert(args.begin() + 1, {reps.data(), onlyStats.data()});
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(hh::gAssets);
    return 0;
}
