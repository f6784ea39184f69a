// What a settings-panel tap costs (six entries written and committed, with
// two fsyncs), and what a scene opening pays to fill its texts (Chinese, then
// the chosen language over it). Run: bench_services [--data-dir DIR] to put
// the documents on the disk of interest (default: the system's temp folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../MinMax.h"
#include "platform/services/SaveStore.h"
#include "platform/services/StringTable.h"

namespace {

// Set by main before the benchmarks run; both save benchmarks open their stores in it.
std::filesystem::path gFolder;

// Every figure of ours is quoted as min/median/max over repetitions.
#define HH_BENCH(fn)                                 \
    BENCHMARK(fn)                                    \
        ->Unit(benchmark::kMicrosecond)              \
        ->ComputeStatistics("min", hh::bench::minOf) \
        ->ComputeStatistics("max", hh::bench::maxOf)

// One store stays open for the whole run, so a pass costs six writes to it and one commit, without
// the opening.
void BM_CommitSixEntries(benchmark::State& state) {
    hh::SaveStore store(gFolder);
    float sensitivity = 0.4f;
    for (auto _ : state) {
        // Steps 0.4, 0.45 and so on, then drops back to 0.05 once 3.0 is reached, so each commit
        // carries a value unlike the one before.
        sensitivity = sensitivity >= 3.0f ? 0.05f : sensitivity + 0.05f;
        store.setFloat("bench-save", "Sensitivity", sensitivity);
        store.setInt("bench-save", "Level", 2);
        for (int i = 1; i <= 4; ++i) store.setInt("bench-save", "Achievement" + std::to_string(i), i % 2);
        if (!store.commit("bench-save")) state.SkipWithError(store.lastError().c_str());
    }
}
HH_BENCH(BM_CommitSixEntries);

// The inner scope writes the document and closes that store before the timing starts.
void BM_ReadSixEntriesFromDisk(benchmark::State& state) {
    {
        hh::SaveStore store(gFolder);
        store.setFloat("bench-read", "Sensitivity", 0.45f);
        for (int i = 1; i <= 5; ++i) store.setInt("bench-read", "Key" + std::to_string(i), i);
        store.commit("bench-read");
    }
    for (auto _ : state) {
        // A new store each pass, so no read can be answered from what an earlier store object held
        // in memory; opening it is part of the figure.
        hh::SaveStore store(gFolder);
        benchmark::DoNotOptimize(store.read("bench-read", "Sensitivity"));
    }
}
HH_BENCH(BM_ReadSixEntriesFromDisk);

void BM_FillMessageTable(benchmark::State& state) {
    const std::filesystem::path texts = std::filesystem::path(HH_SOURCE_DIR) / "assets/texts";
    for (auto _ : state) {
        auto base = hh::loadStringTable(texts / "Chinese.json", nullptr);
        auto chosen = hh::loadStringTable(texts / "Japanese.json", nullptr);
        if (!base || !chosen) state.SkipWithError("texts missing");
        // A key in both tables ends with the Japanese text, and one only in the Chinese table
        // keeps its own.
        for (auto& [key, text] : chosen->messages) base->messages[key] = text;
        benchmark::DoNotOptimize(base);
    }
}
HH_BENCH(BM_FillMessageTable);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    std::string dataDir;
    for (int i = 0; i < argc; ++i) {
        // Our own option is kept from the library's parser; a last --data-dir with no value after
        // it is passed on.
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
            dataDir = argv[++i];
        } else {
            args.push_back(argv[i]);
        }
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "hh-bench-XXXXXX").string();
    const bool own = dataDir.empty();
    if (own) {
        // mkdtemp writes the chosen name over the Xs in tmpl itself, so dataDir is copied only
        // afterwards.
        if (!::mkdtemp(tmpl.data())) return 1;
        dataDir = tmpl;
    }
    gFolder = dataDir;
    std::filesystem::create_directories(gFolder);

    std::string reps = "--benchmark_repetitions=9";
    std::string onlyStats = "--benchmark_report_aggregates_only=true";
    // Right after the program name and ahead of the caller's flags, so a repetition count given by
    // the caller is parsed later and wins. args holds bare pointers: both strings must outlive the
    // parsing.
    args.insert(args.begin() + 1, {reps.data(), onlyStats.data()});
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Only the temporary folder made above is deleted; one named by the caller stays, documents
    // included.
    if (own) std::filesystem::remove_all(gFolder);
    return 0;
}
