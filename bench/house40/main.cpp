// house40: the engine's standard workload, timed frame by frame.
//
//   house40 [--runs N] [--frames N] [--warmup N] [--profile] [--cpu N] [--assets DIR]
//           [--agents K] [--boxes K] [--triggers K] [--behaviours K]
//
// The population knobs multiply the standard counts (3 agents, 50 boxes, 30
// triggers, 500 behaviours), so that a scaling curve is one command each:
//   for k in 1 4 16; do house40 --runs 5 --boxes $k; done
//
// Prints one line of name=value figures per run. Each run happens in a forked
// child, so every run starts from the same fresh process and its peak memory
// and load time are its own. With --runs N it also prints the min, median and
// max of every figure over the runs, one line each.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Workload.h"

namespace {

using hh::house40::Figure;
using hh::house40::Figures;
using hh::house40::kFigureCount;

#if defined(HH_PROFILER) && HH_PROFILER
constexpr const char* kProfiler = "in";
#else
constexpr const char* kProfiler = "out";
#endif

const char* const kUsage =
    "usage: house40 [--runs N] [--frames N] [--warmup N] [--profile] [--cpu N] [--assets DIR]\n"
    "               [--agents K] [--boxes K] [--triggers K] [--behaviours K]\n"
    "  --runs N     repeat the run N times (default 1) and add min/median/max lines\n"
    "  --frames N   measured frames (default 3000)\n"
    "  --warmup N   frames before measuring (default 300)\n"
    "  --profile    print the engine's per-stage breakdown of the measured frames\n"
    "  --cpu N      pin the process to CPU N\n"
    "  --assets DIR the folder holding scenes/house40.json\n"
    "  --agents K, --boxes K, --triggers K, --behaviours K\n"
    "               K times the standard 3 agents, 50 boxes, 30 triggers, 500 behaviours\n";

struct Options {
    int runs = 1;
    int cpu = -1;
    hh::house40::RunSettings run;
};

bool parseCount(std::string_view text, int min, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min) return false;
    out = v;
    return true;
}

// False with a message when the command line is wrong; `help` when asked for usage.
bool parseOptions(int argc, char** argv, Options& o, bool& help, std::string& error) {
    o.run.assets = HOUSE40_ASSETS;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            help = true;
            return true;
        }
        if (a == "--profile") {
            o.run.profile = true;
            continue;
        }
        struct Counted {
            std::string_view name;
            int min;
            int* out;
        };
        const Counted counted[] = {{"--runs", 1, &o.runs},
                                   {"--frames", 1, &o.run.frames},
                                   {"--warmup", 0, &o.run.warmupFrames},
                                   {"--cpu", 0, &o.cpu},
                                   {"--agents", 1, &o.run.scale.agents},
                                   {"--boxes", 1, &o.run.scale.boxes},
                                   {"--triggers", 1, &o.run.scale.triggers},
                                   {"--behaviours", 1, &o.run.scale.behaviours}};
        bool known = false;
        for (const Counted& c : counted) {
            if (a != c.name) continue;
            known = true;
            if (i + 1 >= argc || !parseCount(argv[i + 1], c.min, *c.out)) {
                error = std::string(a) + " needs a whole number of at least " + std::to_string(c.min);
                return false;
            }
            ++i;
        }
        if (known) continue;
        if (a == "--assets") {
            if (i + 1 >= argc) {
                error = "--assets needs a folder";
                return false;
            }
            o.run.assets = argv[++i];
            continue;
        }
        error = "unknown option " + std::string(a);
        return false;
    }
    return true;
}

void printLine(const char* lead, const Figures& f) {
    std::string line = lead;
    char buf[64];
    for (int i = 0; i < kFigureCount; ++i) {
        const auto& info = hh::house40::figureInfo(static_cast<Figure>(i));
        std::snprintf(buf, sizeof buf, " %s=%.*f", info.name, info.decimals, f[i]);
        line += buf;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Runs the workload in a child process and reads its figures back through a
// pipe; the child prints its own profile table and errors.
bool runInChild(const Options& o, Figures& out) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::fprintf(stderr, "house40: pipe: %s\n", std::strerror(errno));
        return false;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) {
        std::fprintf(stderr, "house40: fork: %s\n", std::strerror(errno));
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        Figures f{};
        std::string profile, error;
        if (!hh::house40::runWorkload(o.run, f, profile, error)) {
            std::fprintf(stderr, "house40: %s\n", error.empty() ? "the level did not load" : error.c_str());
            _exit(2);
        }
        if (!profile.empty()) std::fputs(profile.c_str(), stdout);
        std::fflush(stdout);
        const char* p = reinterpret_cast<const char*>(f.data());
        size_t left = sizeof f;
        while (left > 0) {
            ssize_t n = write(fds[1], p, left);
            if (n <= 0) _exit(3);
            p += n;
            left -= static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    char* p = reinterpret_cast<char*>(out.data());
    size_t got = 0;
    while (got < sizeof out) {
        ssize_t n = read(fds[0], p + got, sizeof out - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "house40: the run died of signal %d (%s)\n", WTERMSIG(status),
                     strsignal(WTERMSIG(status)));
        return false;
    }
    return got == sizeof out && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    bool help = false;
    std::string error;
    if (!parseOptions(argc, argv, o, help, error)) {
        std::fprintf(stderr, "house40: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (o.cpu >= 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(o.cpu, &set);
        if (sched_setaffinity(0, sizeof set, &set) != 0) {
            std::fprintf(stderr, "house40: cannot pin to CPU %d: %s\n", o.cpu, std::strerror(errno));
            return 2;
        }
    }

    const hh::house40::Scale& k = o.run.scale;
    const std::string head = "house40 profiler=" + std::string(kProfiler) +
                             " agents=" + std::to_string(k.agents) + " boxes=" + std::to_string(k.boxes) +
                             " triggers=" + std::to_string(k.triggers) +
                             " behaviours=" + std::to_string(k.behaviours);
    std::vector<Figures> runs;
    for (int r = 0; r < o.runs; ++r) {
        Figures f{};
        if (!runInChild(o, f)) return 1;
        std::string lead = head + " run=" + std::to_string(r + 1);
        printLine(lead.c_str(), f);
        runs.push_back(f);
    }
    if (o.runs > 1) {
        Figures lo, mid, hi;
        for (int i = 0; i < kFigureCount; ++i) {
            std::vector<double> v;
            for (const Figures& f : runs) v.push_back(f[i]);
            std::sort(v.begin(), v.end());
            lo[i] = v.front();
            hi[i] = v.back();
            size_t n = v.size();
            mid[i] = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        }
        std::string lead = head + " stat=";
        printLine((lead + "min").c_str(), lo);
        printLine((lead + "median").c_str(), mid);
        printLine((lead + "max").c_str(), hi);
    }
    return 0;
}
