#include "Workload.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <vector>

#include "Scripts.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/detour/DetourNavWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletPhysicsWorld.h"

namespace hh::house40 {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kRestSpeed = 0.05f;  // m/s; slower than this a box counts as at rest
// A 0.5 m box on the floor has its centre at most this high (standing on a
// corner); above it, it rests on something else.
constexpr float kOnFloorHeight = 0.45f;

const FigureInfo kFigures[kFigureCount] = {
    {"frame_median_us", 2}, {"frame_p99_us", 2},  {"frame_mean_us", 2}, {"total_ms", 2},
    {"load_ms", 2},         {"peak_mb", 1},       {"physics_steps", 0}, {"path_queries", 0},
    {"trigger_enters", 0},  {"trigger_exits", 0}, {"counter_calls", 0}, {"boxes_at_rest", 0},
    {"agent_metres", 1},
};

double micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The value below which `q` of the sorted samples lie (nearest rank).
double quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

int boxesAtRest(Engine& engine) {
    auto* physics = engine.system<PhysicsSystem>();
    if (!physics || !physics->world() || !engine.scene()) return 0;
    int n = 0;
    engine.scene()->visit(
        [&](GameObject& g) {
            if (!g.getComponent<Rigidbody>() || g.transform().position().y > kOnFloorHeight) return false;
            BodyId body = physics->dynamicBody(g);
            if (body && (physics->world()->isSleeping(body) ||
                         physics->world()->linearVelocity(body).length() < kRestSpeed))
                ++n;
            return false;
        },
        true);
    return n;
}

}  // namespace

const FigureInfo& figureInfo(Figure f) {
    return kFigures[f];
}

double peakResidentMb() {
    // VmHWM is this process's own peak; a forked run does not inherit the
    // parent's the way ru_maxrss can.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

bool runWorkload(const RunSettings& settings, Figures& out, std::string& profileReport, std::string& error) {
    const Clock::time_point start = Clock::now();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(settings.assets / "scenes" / "house40.json", ec)) {
        error = "no scenes/house40.json in " + settings.assets.string();
        return false;
    }
    Engine engine;
    registerScripts(engine.types());
    engine.setLogSink([&error](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error && error.empty()) error = message;
    });
    engine.setSceneSource(std::make_unique<JsonSceneSource>(engine));
    engine.setAssetRoots({settings.assets});
    engine.random().setSeed(40);
    engine.setRunObject(std::make_unique<House40Run>());
    engine.addSystem(
        std::make_unique<PhysicsSystem>(engine, [](const Scene&) { return createBulletPhysicsWorld(); }));
    engine.addSystem(
        std::make_unique<NavSystem>(engine, [](const Scene&) { return createDetourNavWorld(); }));

    const Clock::time_point systems = Clock::now();
    if (!engine.loadSceneNow("house40").empty()) return false;
    const Clock::time_point built = Clock::now();
    engine.runCreationHandlers();
    if (!error.empty()) return false;
    const Clock::time_point loaded = Clock::now();
    const NavSystem* nav = engine.system<NavSystem>();
    if (nav && !nav->bakeError().empty()) {
        error = "the navigation bake failed: " + nav->bakeError();
        return false;
    }

    for (int i = 0; i < settings.warmupFrames; ++i) engine.frame(kFrameTime);

    House40Run& run = engine.run<House40Run>();
    run.counts = {};
    const uint64_t stepsBefore = engine.time().fixedStepCount;
    engine.profiler().reset();
    engine.profiler().setEnabled(settings.profile);
    std::vector<double> frames(static_cast<size_t>(settings.frames));
    for (double& f : frames) {
        Clock::time_point t0 = Clock::now();
        engine.frame(kFrameTime);
        f = micros(Clock::now() - t0);
    }
    out[PeakMb] = peakResidentMb();  // before the profile's extra bake
    if (settings.profile) {
        // The bake's share of the load, from a second bake of the same input.
        std::vector<std::string> bakeErrors;
        NavBakeResult bake = createDetourNavWorld()->bake(NavSystem::collect(*engine.scene(), bakeErrors));
        char line[240];
        std::snprintf(line, sizeof line,
                      "load: %.2f ms engine and systems, %.2f ms scene file with bodies and bake "
                      "(the bake alone %.2f ms), %.2f ms creation handlers (spawning)\n",
                      micros(systems - start) / 1000.0, micros(built - systems) / 1000.0, bake.milliseconds,
                      micros(loaded - built) / 1000.0);
#if defined(HH_PROFILER) && HH_PROFILER
        profileReport = line + engine.profiler().report();
#else
        profileReport = line + std::string("profile: the stage timers are compiled out of this build\n");
#endif
    }

    double total = std::accumulate(frames.begin(), frames.end(), 0.0);
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    out[FrameMedianUs] = quantile(sorted, 0.5);
    out[FrameP99Us] = quantile(sorted, 0.99);
    out[FrameMeanUs] = frames.empty() ? 0 : total / static_cast<double>(frames.size());
    out[TotalMs] = total / 1000.0;
    out[LoadMs] = micros(loaded - start) / 1000.0;
    out[PhysicsSteps] = static_cast<double>(engine.time().fixedStepCount - stepsBefore);
    out[PathQueries] = static_cast<double>(run.counts.pathQueries);
    out[TriggerEnters] = static_cast<double>(run.counts.triggerEnters);
    out[TriggerExits] = static_cast<double>(run.counts.triggerExits);
    out[CounterCalls] = static_cast<double>(run.counts.counterCalls);
    out[BoxesAtRest] = boxesAtRest(engine);
    out[AgentMetres] = run.counts.agentMetres;
    return true;
}

}  // namespace hh::house40
