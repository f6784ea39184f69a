/*
 * Gathers timings frame by frame and turns them into statistics and a text report. Stage times
 * pile up in current_ while a frame runs; endFrame then appends them to the history together with
 * the frame's wall time, CPU time and scene-start mark. The history vectors grow and are cleared
 * together, so one index means the same frame in all of them, and the report relies on that.
 * beginFrame and endFrame must run on the same thread, since the CPU clock they subtract is per
 * thread.
 */
#include "platform/core/Profiler.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace hh {

// Labels follow the order of Stage: index 7, Navigation, reads "systems after update". A new stage
// needs its label at the same position, and Count has none, so it must not be passed.
const char* stageName(Stage s) {
    static const char* names[] = {
        "input",         "physics step",         "physics handlers", "trigger dispatch", "creation", "update",
        "delayed calls", "systems after update", "destroy",          "scene load",       "render"};
    return names[static_cast<size_t>(s)];
}

// Gives 0 when the clock cannot be read. Otherwise 2 s and 500000 ns become 2000500.
double Profiler::threadCpuMicros() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void Profiler::beginFrame() {
    if (enabled_) cpuStart_ = threadCpuMicros();
}

// While disabled nothing is stored, and a pending sceneStart_ waits for the next recorded frame.
void Profiler::endFrame(Clock::duration frame) {
    if (!enabled_) return;
    // Subtracted as doubles and narrowed afterwards: a float stops resolving single microseconds
    // past 2^24, about 16.8 s of CPU time.
    cpuTotals_.push_back(static_cast<float>(threadCpuMicros() - cpuStart_));
    for (size_t i = 0; i < kStages; ++i) {
        perFrame_[i].push_back(std::chrono::duration<float, std::micro>(current_[i]).count());
        // add only accumulates, so time left here would be charged to the next frame as well.
        current_[i] = {};
    }
    frameTotals_.push_back(std::chrono::duration<float, std::micro>(frame).count());
    firstOfScene_.push_back(sceneStart_);
    sceneStart_ = false;
}

// Leaves enabled_ and cpuStart_ alone, so a frame already open can still be closed.
void Profiler::reset() {
    current_ = {};
    for (auto& v : perFrame_) v.clear();
    frameTotals_.clear();
    cpuTotals_.clear();
    firstOfScene_.clear();
    sceneStart_ = false;
}

double Profiler::maxMicros() const {
    float m = 0;
    for (float f : frameTotals_) m = std::max(m, f);
    return m;
}

// The comparison is strict: a frame of exactly `micros` is not counted.
size_t Profiler::framesOver(double micros, bool settledOnly, bool cpu) const {
    const std::vector<float>& totals = cpu ? cpuTotals_ : frameTotals_;
    size_t n = 0;
    for (size_t i = 0; i < totals.size(); ++i)
        if (totals[i] > micros && !(settledOnly && firstOfScene_[i])) ++n;
    return n;
}

static double mean(const std::vector<float>& v) {
    if (v.empty()) return 0;
    double s = 0;
    for (float x : v) s += x;
    return s / static_cast<double>(v.size());
}

// Takes a copy because nth_element reorders it, and the history must stay in frame order. With 250
// values k is 247, so two places lie above it; with 50, 49.5 truncates to 49, the maximum.
static double p99(std::vector<float> v) {
    if (v.empty()) return 0;
    size_t k = std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * 0.99));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

double Profiler::meanMicros(Stage s) const {
    return mean(perFrame_[static_cast<size_t>(s)]);
}

// With 100 frames recorded this averages indices 70 to 99.
double Profiler::recentMicros(Stage s) const {
    const auto& v = perFrame_[static_cast<size_t>(s)];
    size_t n = std::min<size_t>(30, v.size());
    if (n == 0) return 0;
    double sum = 0;
    for (size_t i = v.size() - n; i < v.size(); ++i) sum += v[i];
    return sum / static_cast<double>(n);
}

std::string Profiler::report() const {
    std::string out;
    // snprintf cuts a row at 159 characters, which would also drop its newline, so longer rows
    // need a larger buffer.
    char line[160];
    double frameMean = mean(frameTotals_);
    std::snprintf(
        line, sizeof line,
        "profile: %zu frames, mean %.1f us, p99 %.1f us per frame, max_us %.1f, %zu frames over 1 ms\n",
        frameTotals_.size(), frameMean, p99(frameTotals_), maxMicros(), framesOver(1000));
    out += line;
    float settledMax = 0;
    size_t longest = 0, firsts = 0;
    for (size_t i = 0; i < frameTotals_.size(); ++i) {
        if (firstOfScene_[i]) {
            ++firsts;
            continue;
        }
        // Strict, so the earliest of equal frames is named. With no settled frame both the maximum
        // and the index print as 0.
        if (frameTotals_[i] > settledMax) {
            settledMax = frameTotals_[i];
            longest = i;
        }
    }
    std::snprintf(
        line, sizeof line,
        "  after each scene's first frame (%zu scenes): max_us %.1f (frame %zu), %zu frames over 1 ms, "
        "%zu over 2 ms\n",
        firsts, settledMax, longest, framesOver(1000, true), framesOver(2000, true));
    out += line;
    float cpuMax = 0;
    size_t cpuLongest = 0;
    for (size_t i = 0; i < cpuTotals_.size(); ++i)
        if (!firstOfScene_[i] && cpuTotals_[i] > cpuMax) {
            cpuMax = cpuTotals_[i];
            cpuLongest = i;
        }
    std::snprintf(line, sizeof line,
                  "  the same by the thread's CPU time (no waits, no time lost to other work): max_us %.1f "
                  "(frame %zu), %zu frames over 1 ms, %zu over 2 ms\n",
                  cpuMax, cpuLongest, framesOver(1000, true, true), framesOver(2000, true, true));
    out += line;
    std::snprintf(line, sizeof line, "  %-18s %10s %10s %7s\n", "stage", "mean us", "p99 us", "share");
    out += line;
    for (size_t i = 0; i < kStages; ++i) {
        // A stage averaging 2 us in frames averaging 8 us has a 25% share. Time outside the timed
        // scopes belongs to no stage, so the shares need not add up to 100.
        double m = mean(perFrame_[i]);
        std::snprintf(line, sizeof line, "  %-18s %10.2f %10.2f %6.1f%%\n", stageName(static_cast<Stage>(i)),
                      m, p99(perFrame_[i]), frameMean > 0 ? 100.0 * m / frameMean : 0.0);
        out += line;
    }
    // Where the longest frames went: a stall is one frame, and the means
    // above spread it over thousands. By wall time, then by CPU time.
    for (const std::vector<float>* totals : {&frameTotals_, &cpuTotals_}) {
        // Frame indices are sorted instead of the times, so the stages of a frame can still be
        // looked up.
        std::vector<size_t> order(totals->size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        const size_t shown = std::min<size_t>(kLongestShown, order.size());
        std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                          [&](size_t a, size_t b) { return (*totals)[a] > (*totals)[b]; });
        if (shown > 0)
            out += totals == &frameTotals_ ? "  longest frames (us), with their stages over 10 us:\n"
                                           : "  longest frames by CPU time:\n";
        for (size_t k = 0; k < shown; ++k) {
            const size_t f = order[k];
            std::snprintf(line, sizeof line, "    frame %zu%s: %.1f (CPU %.1f)", f,
                          firstOfScene_[f] ? " (a scene's first)" : "", frameTotals_[f], cpuTotals_[f]);
            out += line;
            for (size_t i = 0; i < kStages; ++i) {
                // Stage times are wall time in both lists, even where the frames are ranked by CPU
                // time.
                if (perFrame_[i][f] < 10.0f) continue;
                std::snprintf(line, sizeof line, ", %s %.1f", stageName(static_cast<Stage>(i)),
                              perFrame_[i][f]);
                out += line;
            }
            out += "\n";
        }
    }
    return out;
}

}  // namespace hh
