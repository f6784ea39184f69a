// Navigation figures on the two-storey house: the bake, and frames of three
// agents chasing a target that circles the house.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../MinMax.h"
#include "HouseLevel.h"
#include "platform/nav/detour/DetourNavWorld.h"

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmupFrames = 300;
constexpr int kMeasuredFrames = 3000;
constexpr int kRepetitions = 10;

void requireOk(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "bench_nav: %s\n", what);
        std::exit(1);
    }
}

void BM_BakeHouse(benchmark::State& state) {
    NavBakeInput level = navbench::houseLevel();
    int polygons = 0;
    for (auto _ : state) {
        auto world = createDetourNavWorld();
        NavBakeResult r = world->bake(level);
        requireOk(r.ok, r.error.c_str());
        polygons = r.polygons;
        benchmark::DoNotOptimize(world);
    }
    state.counters["boxes"] = static_cast<double>(level.boxes.size());
    state.counters["polygons"] = polygons;
}

// Three agents chase a target on a circle of 15 m round the centre, one turn
// every 30 s. Arg 0: each agent asks for a new path when its last request is
// older than 0.5 s. Arg 1: it is told the target's position every frame, as
// the antagonists' walk step does.
void BM_ChaseFrame(benchmark::State& state) {
    const bool everyFrame = state.range(0) == 1;
    auto world = createDetourNavWorld();
    requireOk(world->bake(navbench::houseLevel()).ok, "the house did not bake");
    // The way upstairs must exist, or the chase measures less than it should.
    requireOk(world->findPath({-15, 0, -15}, {15, 3.2f, 15}).complete, "the upper floor is not reachable");

    Vec3 starts[] = {{-15, 0, -15}, {15, 0, -15}, {-5, 0, 15}};
    NavAgentId ids[3];
    float pathAge[3] = {1, 1, 1};
    Vec3 last[3];
    for (int i = 0; i < 3; ++i) {
        NavAgentParams p;
        p.position = starts[i];
        p.speed = 3.5f;
        NavAddResult r = world->addAgent(p);
        requireOk(r.ok(), r.error.c_str());
        ids[i] = r.id;
        last[i] = world->agentState(r.id)->position;
    }
    float t = 0;
    double walked = 0;
    long requests = 0;
    auto frame = [&] {
        t += kFrame;
        float a = t * 2 * kPi / 30.0f;
        Vec3 target{15 * std::sin(a), 1.0f, 15 * std::cos(a)};
        for (int i = 0; i < 3; ++i) {
            pathAge[i] += kFrame;
            if (everyFrame || pathAge[i] > 0.5f) {
                world->setDestination(ids[i], target);
                pathAge[i] = 0;
                ++requests;
            }
        }
        world->update(kFrame);
    };
    for (int f = 0; f < kWarmupFrames; ++f) frame();
    requests = 0;
    for (int i = 0; i < 3; ++i) last[i] = world->agentState(ids[i])->position;

    for (auto _ : state) {
        frame();
        state.PauseTiming();
        for (int i = 0; i < 3; ++i) {
            Vec3 p = world->agentState(ids[i])->position;
            walked += distance(last[i], p);
            last[i] = p;
        }
        state.ResumeTiming();
    }
    state.counters["metres_walked"] = walked;
    state.counters["destination_calls"] = static_cast<double>(requests);
}

BENCHMARK(BM_BakeHouse)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", hh::bench::minOf)
    ->ComputeStatistics("max", hh::bench::maxOf);

BENCHMARK(BM_ChaseFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", hh::bench::minOf)
    ->ComputeStatistics("max", hh::bench::maxOf);

}  // namespace
}  // namespace hh

BENCHMARK_MAIN();
