/*
 * Builds a fresh engine, loads the house40 level, enlarges its populations, runs the creation
 * handlers and then times each measured frame with a steady clock. The order matters: the run
 * object and the random seed are set before the scripts start, and scaling happens between the
 * scene load and the creation handlers, while the spawner's numbers can still be changed. Warm-up
 * frames are run first and left out of the figures. The scripts count into the shared House40Run,
 * and those counts, the sorted frame times and a final look at the boxes fill the Figures array.
 */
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
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/detour/DetourNavWorld.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletPhysicsWorld.h"

namespace hh::house40 {

namespace {

using Clock = std::chrono::steady_clock;

// Each frame is told that 1/60 s has passed, however long it really took, so a slow machine
// simulates the same span as a fast one.
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kRestSpeed = 0.05f;  // m/s; slower than this a box counts as at rest
// A 0.5 m box on the floor has its centre at most this high (standing on a
// corner); above it, it rests on something else.
constexpr float kOnFloorHeight = 0.45f;

// Indexed by Figure, so the rows must stay in the order of the enum; a row left out at the end
// would have a null name.
const FigureInfo kFigures[kFigureCount] = {
    {"frame_median_us", 2}, {"frame_p99_us", 2},  {"frame_max_us", 2},   {"frames_over_1ms", 0},
    {"frame_mean_us", 2},   {"total_ms", 2},      {"load_ms", 2},        {"peak_mb", 1},
    {"physics_steps", 0},   {"path_queries", 0},  {"trigger_enters", 0}, {"trigger_exits", 0},
    {"counter_calls", 0},   {"boxes_at_rest", 0}, {"agent_metres", 1},
};

double micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The value below which `q` of the sorted samples lie (nearest rank).
double quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    // With 3000 samples, q = 0.99 gives rank 2970, which is index 2969, and q = 0.5 gives rank
    // 1500, the lower of the two middle samples. The clamp keeps rank 0, which q = 0 would give,
    // from indexing before the start.
    size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Counts the objects with a rigid body that lie low enough to be on the floor and are either
// asleep or slower than kRestSpeed. The speed test catches boxes that have settled but that the
// physics world has not yet put to sleep. Without a physics world or a scene the answer is 0.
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

// Copies `proto`'s box trigger and counting script `copies` times onto it.
void copyTrigger(Scene& scene, GameObject& proto, int copies) {
    auto* box = proto.getComponent<BoxCollider>();
    if (!box) return;
    // The copies share the prototype's place and parent, and each has its own counting script, so
    // at a scale of 4 one crossing adds four enters. At a scale of 1 `copies` is 0 and nothing is
    // made.
    for (int k = 1; k <= copies; ++k) {
        GameObject& g = scene.create(proto.name() + "#" + std::to_string(k), proto.transform().parent());
        g.transform().setPosition(proto.transform().position());
        auto trigger = std::make_unique<BoxCollider>();
        trigger->size = box->size;
        trigger->center = box->center;
        trigger->isTrigger = true;
        g.attach(std::move(trigger), nullptr);
        g.addComponent<House40TriggerCount>();
    }
}

// Copies an agent `copies` times on a 1 m grid round it, each chasing the same target.
void copyAgent(Scene& scene, GameObject& proto, int copies) {
    auto* agent = proto.getComponent<NavAgent>();
    auto* body = proto.getComponent<CapsuleCollider>();
    auto* chaser = proto.getComponent<House40Chaser>();
    if (!agent || !body || !chaser) return;
    for (int k = 1; k <= copies; ++k) {
        GameObject& g = scene.create(proto.name() + "#" + std::to_string(k));
        // Offsets run from -1.5 to 1.5 in whole metres and are never 0, so no copy starts exactly
        // on the prototype. Copy 1 gets (-0.5, -1.5) and copy 5 gets (-0.5, -0.5); the pattern
        // repeats after 16, so copy 17 starts where copy 1 did.
        const float dx = static_cast<float>(k % 4) - 1.5f, dz = static_cast<float>(k / 4 % 4) - 1.5f;
        g.transform().setPosition(proto.transform().position() + Vec3{dx, 0, dz});
        auto nav = std::make_unique<NavAgent>();
        nav->setSpeed(agent->speed());
        nav->radius = agent->radius;
        nav->height = agent->height;
        g.attach(std::move(nav), nullptr);
        auto capsule = std::make_unique<CapsuleCollider>();
        capsule->radius = body->radius;
        capsule->height = body->height;
        capsule->center = body->center;
        g.attach(std::move(capsule), nullptr);
        auto& c = g.addComponent<House40Chaser>();
        c.target = chaser->target;
        c.repath = chaser->repath;
    }
}

// Scales the populations of the loaded level before its creation handlers run.
void scalePopulations(Scene& scene, const Scale& scale) {
    if (GameObject* population = scene.find("Population"))
        if (auto* spawner = population->getComponent<House40Spawner>()) {
            // Only the fields change here; the spawner reads them in its onCreate, which is why
            // this has to come before the creation handlers.
            spawner->boxes *= scale.boxes;
            spawner->counters *= scale.behaviours;
        }
    // The prototypes are gathered before any copying, because copies join the same group or the
    // scene's roots: copying inside these loops would change the lists being walked and could copy
    // the copies.
    std::vector<GameObject*> triggers, agents;
    if (GameObject* group = scene.find("Triggers"))
        for (Transform* t : group->transform().children()) triggers.push_back(&t->gameObject());
    for (GameObject* root : scene.roots())
        if (root->getComponent<NavAgent>()) agents.push_back(root);
    for (GameObject* t : triggers) copyTrigger(scene, *t, scale.triggers - 1);
    for (GameObject* a : agents) copyAgent(scene, *a, scale.agents - 1);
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
    // The value follows the six characters of the label and is in kB: stod skips the blanks and
    // stops at the unit, so 204800 kB becomes 200 MiB. If the line is not found, ru_maxrss, also
    // in kB on Linux, is used instead.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

bool runWorkload(const RunSettings& settings, Figures& out, std::string& profileReport, std::string& error) {
    const Clock::time_point start = Clock::now();
    std::error_code ec;
    // The error_code overload reports an unreadable path as false instead of throwing, so it ends
    // in the same message as a missing file.
    if (!std::filesystem::is_regular_file(settings.assets / "scenes" / "house40.json", ec)) {
        error = "no scenes/house40.json in " + settings.assets.string();
        return false;
    }
    Engine engine;
    registerScripts(engine.types());
    // Keeps the first error logged, as later ones often follow from it. `error` has to be empty on
    // entry: text left in it would hide the real message and fail the run at the check after the
    // creation handlers.
    engine.setLogSink([&error](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error && error.empty()) error = message;
    });
    engine.setSceneSource(std::make_unique<JsonSceneSource>(engine));
    engine.setAssetRoots({settings.assets});
    // A fixed seed makes the spawner draw the same box positions and turns in every run of the
    // same scale.
    engine.random().setSeed(40);
    engine.setRunObject(std::make_unique<House40Run>());
    engine.addSystem(
        std::make_unique<PhysicsSystem>(engine, [](const Scene&) { return createBulletPhysicsWorld(); }));
    engine.addSystem(
        std::make_unique<NavSystem>(engine, [](const Scene&) { return createDetourNavWorld(); }));

    const Clock::time_point systems = Clock::now();
    if (!engine.loadSceneNow("house40").empty()) return false;
    scalePopulations(*engine.scene(), settings.scale);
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
    // Cleared in place because the scripts have held pointers to this object since onCreate. The
    // engine's step count is not reset, so its value here is subtracted at the end.
    run.counts = {};
    const uint64_t stepsBefore = engine.time().fixedStepCount;
    engine.profiler().reset();
    engine.profiler().setEnabled(settings.profile);
    // Sized before the loop, so storing a sample never allocates between frames.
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
        // Runs in a separate navigation world after the frames are timed, so it affects neither
        // the frame figures nor LoadMs.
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
    // Sorting a copy leaves `frames` in the order the frames ran.
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    out[FrameMedianUs] = quantile(sorted, 0.5);
    out[FrameP99Us] = quantile(sorted, 0.99);
    out[FrameMaxUs] = sorted.empty() ? 0 : sorted.back();
    out[FramesOver1Ms] = static_cast<double>(
        std::count_if(sorted.begin(), sorted.end(), [](double us) { return us > 1000.0; }));
    out[FrameMeanUs] = frames.empty() ? 0 : total / static_cast<double>(frames.size());
    out[TotalMs] = total / 1000.0;
    out[LoadMs] = micros(loaded - start) / 1000.0;
    out[PhysicsSteps] = static_cast<double>(engine.time().fixedStepCount - stepsBefore);
    out[PathQueries] = static_cast<double>(run.counts.pathQueries);
    out[TriggerEnters] = static_cast<double>(run.counts.triggerEnters);
    out[TriggerExits] = static_cast<double>(run.counts.triggerExits);
    out[CounterCalls] = static_cast<double>(run.counts.counterCalls);
    // Unlike the counts, this is a snapshot of the scene after the last measured frame.
    out[BoxesAtRest] = boxesAtRest(engine);
    out[AgentMetres] = run.counts.agentMetres;
    return true;
}

}  // namespace hh::house40
