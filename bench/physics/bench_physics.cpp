// Physics under a chapter-sized load: the house level of the engine
// benchmark (a 40 x 40 m floor, 60 wall boxes), sight rays across it, and
// physics frames with the player, 50 loose boxes and 30 trigger zones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "../MinMax.h"
#include "platform/physics/bullet/BulletPhysicsWorld.h"

namespace hh {
namespace {

constexpr float kStep = 0.02f;
constexpr float kFrame = 1.0f / 60.0f;

// A small fixed generator so every run builds the same level.
struct Lcg {
    uint32_t s = 12345;
    float next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    }
};

BodyId addBox(PhysicsWorld& w, Vec3 center, Vec3 size, BodyKind kind = BodyKind::Static,
              bool trigger = false) {
    BodyDesc d;
    d.shapes = {ShapeDesc::box(size)};
    d.position = center;
    d.kind = kind;
    d.trigger = trigger;
    return w.createBody(d);
}

// Floor, 4 outer walls, 48 interior segments (three lines each way, a 2 m
// doorway in the middle of every 10 m room edge), 8 pillars: 60 walls.
void buildHouse(PhysicsWorld& w) {
    addBox(w, {0, -0.5f, 0}, {40, 1, 40});
    const float h = 3, t = 0.2f;
    addBox(w, {0, h / 2, 20}, {40, h, t});
    addBox(w, {0, h / 2, -20}, {40, h, t});
    addBox(w, {20, h / 2, 0}, {t, h, 40});
    addBox(w, {-20, h / 2, 0}, {t, h, 40});
    for (float line : {-10.0f, 0.0f, 10.0f})
        for (float edge : {-15.0f, -5.0f, 5.0f, 15.0f})
            for (float side : {-3.0f, 3.0f}) {  // 4 m of wall either side of the doorway
                addBox(w, {line, h / 2, edge + side}, {t, h, 4});
                addBox(w, {edge + side, h / 2, line}, {4, h, t});
            }
    for (float x : {-15.0f, -5.0f, 5.0f, 15.0f})
        for (float z : {-7.5f, 7.5f}) addBox(w, {x, h / 2, z}, {1, h, 1});
}

static void BM_SightRays10k(benchmark::State& state) {
    auto world = createBulletPhysicsWorld();
    buildHouse(*world);
    world->step(kStep);
    Lcg rng;
    struct Ray {
        Vec3 origin, dir;
    };
    std::vector<Ray> rays(10000);
    for (Ray& r : rays) {
        r.origin = {rng.next() * 38 - 19, 0.2f + rng.next() * 2.5f, rng.next() * 38 - 19};
        float a = rng.next() * 2 * kPi;
        r.dir = Vec3{std::sin(a), rng.next() * 0.4f - 0.2f, std::cos(a)}.normalized();
    }
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& r : rays) hits += world->raycast(r.origin, r.dir, kInfiniteDistance, {}).has_value();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.counters["per_ray_ns"] = benchmark::Counter(
        double(rays.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct Playground {
    std::unique_ptr<PhysicsWorld> world = createBulletPhysicsWorld();
    BodyId player;
    float time = 0, accumulator = 0;
    int steps = 0, enters = 0, exits = 0;

    Playground() {
        buildHouse(*world);
        Lcg rng;
        for (int i = 0; i < 50; ++i) {
            int room = i % 16;
            float cx = -15 + 10 * float(room % 4), cz = -15 + 10 * float(room / 4);
            Vec3 p{cx + rng.next() * 6 - 3, 1 + rng.next() * 4, cz + rng.next() * 6 - 3};
            addBox(*world, p, {0.5f, 0.5f, 0.5f}, BodyKind::Dynamic);
        }
        for (float line : {-10.0f, 0.0f, 10.0f})
            for (float edge : {-15.0f, -5.0f, 5.0f, 15.0f}) {
                addBox(*world, {line, 1.25f, edge}, {0.6f, 2.5f, 1.8f}, BodyKind::Static, true);
                addBox(*world, {edge, 1.25f, line}, {1.8f, 2.5f, 0.6f}, BodyKind::Static, true);
            }
        for (int k = 0; k < 6; ++k) {
            float a = float(k) * kPi / 3;
            addBox(*world, {15 * std::cos(a), 1.25f, 15 * std::sin(a)}, {1.5f, 2.5f, 1.5f}, BodyKind::Static,
                   true);
        }
        ControllerDesc c;
        c.radius = 0.4f;
        c.height = 1.8f;
        c.center = {0, 0.9f, 0};
        c.position = {15, 0.02f, 0};
        player = world->createController(c);
    }

    // One game frame: the fixed steps due, each placing the player on its
    // circle (one turn in 30 s), keeping it on the ground, stepping, and
    // reading the events as the engine would.
    void frame() {
        accumulator += kFrame;
        while (accumulator >= kStep) {
            accumulator -= kStep;
            time += kStep;
            float a = time * 2 * kPi / 30;
            world->setPosition(player, {15 * std::cos(a), 0.02f, 15 * std::sin(a)});
            world->move(player, {0, -0.04f, 0}, kStep);
            world->step(kStep);
            ++steps;
            for (const PhysicsEvent& e : world->events()) {
                enters += e.type == PhysicsEvent::TriggerEnter;
                exits += e.type == PhysicsEvent::TriggerExit;
            }
        }
    }
};

static void BM_PhysicsFrame(benchmark::State& state) {
    Playground p;
    for (int i = 0; i < 300; ++i) p.frame();  // the boxes land and settle
    int steps0 = p.steps, enters0 = p.enters, exits0 = p.exits;
    for (auto _ : state) p.frame();
    state.counters["steps_per_frame"] = double(p.steps - steps0) / double(state.iterations());
    state.counters["trigger_enters"] = p.enters - enters0;
    state.counters["trigger_exits"] = p.exits - exits0;
}

// The same load while the 50 boxes are still falling and tumbling.
static void BM_PhysicsFrameBoxesFalling(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Playground p;
        state.ResumeTiming();
        for (int i = 0; i < 60; ++i) p.frame();
    }
    state.counters["frames"] = 60;
}

BENCHMARK(BM_SightRays10k)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ComputeStatistics("min", hh::bench::minOf)
    ->ComputeStatistics("max", hh::bench::maxOf)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PhysicsFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(10)
    ->ComputeStatistics("min", hh::bench::minOf)
    ->ComputeStatistics("max", hh::bench::maxOf)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PhysicsFrameBoxesFalling)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ComputeStatistics("min", hh::bench::minOf)
    ->ComputeStatistics("max", hh::bench::maxOf)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace hh

BENCHMARK_MAIN();
