// A scene of the game from a fresh process to its first frame, then its idle
// frames (nobody touching the screen), headless, with the systems the game
// runs with: UI, Bullet physics, Detour navigation, recorded audio.
//
//   bench_chapter1 [--runs N] [--frames N] [--warmup N] [--scene NAME]... [--cold] [--profile]
//                  [--no-recording]
//
// Each run happens in a forked child, so each starts from the same fresh
// process. The data folder (saves, settings and the navigation-mesh cache) is
// a new one per run; without --cold the run first loads the scene once in it
// unmeasured, as a second start of the game finds it. Prints one line of
// name=value figures per run and, with several runs, min/median/max lines.
// Each run is made twice in turn, without and with the session recorded
// (--record, to a file in the run's data folder), so the two sets of
// figures are side by side; --no-recording makes only the first.
//   load_ms       from the engine's construction to the end of the first frame
//   build_ms      of that, the scene file, its bodies and its navigation mesh
//   create_ms     the creation handlers (spawning, the sounds that start)
//   first_us      the first frame itself
//   frame_*       the idle frames after the warm-up: median, p99, max, and
//                 the count over 1 ms
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/WorldSystems.h"
#include "app/replay/Recorder.h"
#include "game/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

enum Figure {
    LoadMs,
    BuildMs,
    CreateMs,
    FirstUs,
    FrameMedianUs,
    FrameP99Us,
    FrameMaxUs,
    FramesOver1Ms,
    kCount
};
const char* const kNames[kCount] = {"load_ms",         "build_ms",     "create_ms",    "first_us",
                                    "frame_median_us", "frame_p99_us", "frame_max_us", "frames_over_1ms"};
using Figures = std::array<double, kCount>;

struct Options {
    int runs = 5;
    int frames = 1200;
    int warmup = 120;
    bool cold = false;
    bool profile = false;
    std::vector<bool> recording = {false, true};
    std::vector<std::string> scenes;
};

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The engine as the headless game builds it.
struct Game {
    hh::Engine engine;
    explicit Game(const fs::path& data) {
        engine.setSceneSource(std::make_unique<hh::JsonSceneSource>(engine));
        engine.setAssetRoots({fs::path(HH_SOURCE_DIR) / "assets"});
        engine.setLogSink([](hh::LogLevel level, const std::string& m) {
            if (level == hh::LogLevel::Error) std::fprintf(stderr, "bench_chapter1: %s\n", m.c_str());
        });
        engine.random().setSeed(1);
        hh::addWorldSystems(engine);
        engine.addSystem(
            std::make_unique<hh::AudioSystem>(engine, std::make_unique<hh::audio::RecordingAudioDevice>()));
        hh::game::install(engine, {data.string(), "English", true});
    }
};

bool runOnce(const Options& o, const std::string& scene, bool record, const fs::path& data, Figures& f) {
    if (!o.cold) {
        Game warm(data);
        if (!warm.engine.loadSceneNow(scene).empty()) return false;
        warm.engine.runCreationHandlers();
        warm.engine.frame(kFrame);
    }
    const Clock::time_point start = Clock::now();
    Game g(data);
    hh::Engine& e = g.engine;
    if (record) {
        hh::replay::Recording header;
        header.seed = 1;
        std::string error;
        auto r = hh::replay::Recorder::open(e, (data / "bench.rec").string(), header, error);
        if (!r) {
            std::fprintf(stderr, "bench_chapter1: %s\n", error.c_str());
            return false;
        }
        e.addSystem(std::move(r));
        hh::replay::noteCommand(e, "scene " + scene);
    }
    const Clock::time_point before = Clock::now();
    if (!e.loadSceneNow(scene).empty()) return false;
    const Clock::time_point built = Clock::now();
    e.runCreationHandlers();
    const Clock::time_point created = Clock::now();
    e.frame(kFrame);
    const Clock::time_point first = Clock::now();
    f[LoadMs] = ms(first - start);
    f[BuildMs] = ms(built - before);
    f[CreateMs] = ms(created - built);
    f[FirstUs] = ms(first - created) * 1000.0;

    for (int i = 0; i < o.warmup; ++i) e.frame(kFrame);
    e.profiler().reset();
    e.profiler().setEnabled(o.profile);
    std::vector<double> frames(static_cast<size_t>(o.frames));
    for (double& us : frames) {
        Clock::time_point t0 = Clock::now();
        e.frame(kFrame);
        us = ms(Clock::now() - t0) * 1000.0;
    }
    std::sort(frames.begin(), frames.end());
    auto q = [&](double p) {
        size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(frames.size())));
        return frames[std::clamp<size_t>(rank, 1, frames.size()) - 1];
    };
    f[FrameMedianUs] = q(0.5);
    f[FrameP99Us] = q(0.99);
    f[FrameMaxUs] = frames.back();
    f[FramesOver1Ms] =
        static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double us) { return us > 1000; }));
    if (o.profile) std::fputs(e.profiler().report().c_str(), stdout);
    return true;
}

bool runInChild(const Options& o, const std::string& scene, bool record, Figures& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        char dir[] = "/tmp/hh-bench-chapter1-XXXXXX";
        if (!mkdtemp(dir)) _exit(3);
        Figures f{};
        bool ok = runOnce(o, scene, record, dir, f);
        std::error_code ec;
        fs::remove_all(dir, ec);
        std::fflush(stdout);
        if (!ok) _exit(2);
        if (write(fds[1], f.data(), sizeof f) != static_cast<ssize_t>(sizeof f)) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    ssize_t got = read(fds[0], out.data(), sizeof out);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got == static_cast<ssize_t>(sizeof out) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void print(const std::string& lead, const Figures& f) {
    std::string line = lead;
    char buf[64];
    for (int i = 0; i < kCount; ++i) {
        std::snprintf(buf, sizeof buf, " %s=%.2f", kNames[i], f[i]);
        line += buf;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto number = [&](int& out, int min) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            long v = std::strtol(argv[++i], &end, 10);
            if (*end || v < min) return false;
            out = static_cast<int>(v);
            return true;
        };
        if (a == "--runs") {
            if (!number(o.runs, 1)) return false;
        } else if (a == "--frames") {
            if (!number(o.frames, 1)) return false;
        } else if (a == "--warmup") {
            if (!number(o.warmup, 0)) return false;
        } else if (a == "--scene" && i + 1 < argc) {
            o.scenes.push_back(argv[++i]);
        } else if (a == "--cold") {
            o.cold = true;
        } else if (a == "--profile") {
            o.profile = true;
        } else if (a == "--no-recording") {
            o.recording = {false};
        } else {
            return false;
        }
    }
    if (o.scenes.empty()) o.scenes = {"game", "main"};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: bench_chapter1 [--runs N] [--frames N] [--warmup N] [--scene NAME]... [--cold] "
                     "[--profile] [--no-recording]\n");
        return 2;
    }
    std::printf("machine: %ld cores\n", sysconf(_SC_NPROCESSORS_ONLN));
    for (const std::string& scene : o.scenes) {
        const std::string head = "scene=" + scene + (o.cold ? " cache=cold" : " cache=warm");
        std::vector<std::vector<Figures>> runs(o.recording.size());
        for (int r = 0; r < o.runs; ++r)
            for (size_t v = 0; v < o.recording.size(); ++v) {
                Figures f{};
                if (!runInChild(o, scene, o.recording[v], f)) {
                    std::fprintf(stderr, "bench_chapter1: the run of \"%s\" failed\n", scene.c_str());
                    return 1;
                }
                print(head + (o.recording[v] ? " recording=on" : " recording=off") +
                          " run=" + std::to_string(r + 1),
                      f);
                runs[v].push_back(f);
            }
        for (size_t v = 0; v < o.recording.size(); ++v) {
            if (runs[v].size() < 2) continue;
            Figures lo, mid, hi;
            for (int i = 0; i < kCount; ++i) {
                std::vector<double> x;
                for (const Figures& f : runs[v]) x.push_back(f[i]);
                std::sort(x.begin(), x.end());
                size_t n = x.size();
                lo[i] = x.front();
                hi[i] = x.back();
                mid[i] = n % 2 ? x[n / 2] : (x[n / 2 - 1] + x[n / 2]) / 2;
            }
            const std::string h = head + (o.recording[v] ? " recording=on" : " recording=off");
            print(h + " stat=min", lo);
            print(h + " stat=median", mid);
            print(h + " stat=max", hi);
        }
    }
    return 0;
}
