// The whole recipe set: what the game pays, once, to make all of its sounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "../MinMax.h"
#include "platform/audio/synth/ClipCache.h"
#include "platform/audio/synth/Recipe.h"
#include "platform/audio/synth/Render.h"

namespace {

// Times the same list of recipes in two ways: from file to clip through a cache, and rendering
// alone on recipes already parsed. The gap between the two is roughly the cost of reading and
// checking the files. Both benchmarks share one configuration, and main runs them after the
// command line is accepted.
const std::filesystem::path kSounds = std::filesystem::path(HH_SOURCE_DIR) / "assets" / "sounds";

// Adds up the durations the recipes declare; nothing is rendered. Listed names lack the extension,
// so it is appended here.
double audioSeconds() {
    double total = 0;
    for (const auto& path : hh::audio::listRecipes(kSounds)) {
        total += hh::audio::loadRecipe(kSounds / (path + ".json")).duration;
    }
    return total;
}

// Through the cache, as the game does it: read, validate, render.
void BM_SynthesiseAllRecipes(benchmark::State& state) {
    const auto paths = hh::audio::listRecipes(kSounds);
    for (auto _ : state) {
        // A new cache for each pass, so no clip made in one pass is carried into the next.
        hh::audio::ClipCache cache({kSounds});
        for (const auto& p : paths) benchmark::DoNotOptimize(cache.get(p));
    }
    state.counters["clips"] = double(paths.size());
    // Set after the timed loop, so loading every recipe again here does not count.
    state.counters["audio_s"] = audioSeconds();
}

// Rendering alone, recipes parsed beforehand.
void BM_RenderAllRecipes(benchmark::State& state) {
    std::vector<hh::audio::SoundRecipe> recipes;
    for (const auto& p : hh::audio::listRecipes(kSounds))
        recipes.push_back(hh::audio::loadRecipe(kSounds / (p + ".json")));
    for (auto _ : state) {
        for (const auto& r : recipes) benchmark::DoNotOptimize(hh::audio::renderRecipe(r, "bench"));
    }
}

// Min and max are taken across the 9 repetitions, not across single iterations.
void configure(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", hh::bench::minOf)
        ->ComputeStatistics("max", hh::bench::maxOf);
}

BENCHMARK(BM_SynthesiseAllRecipes)->Apply(configure);
BENCHMARK(BM_RenderAllRecipes)->Apply(configure);

}  // namespace

int main(int argc, char** argv) {
    benchmark::AddCustomContext("nproc", std::to_string(std::thread::hardware_concurrency()));
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows; anything left over ends the program before a
    // benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
