// Where a frame's time goes: scoped timers round each stage of the frame.
//
// Disabled, a scope costs one well-predicted branch; compiled out (built
// without HH_PROFILER) it costs nothing at all.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace hh {

enum class Stage : uint8_t {
    Input,
    PhysicsStep,
    PhysicsHandlers,
    TriggerDispatch,
    Creation,
    Update,
    DelayedCalls,
    Navigation,
    Destroy,
    SceneLoad,
    Render,
    Count
};
const char* stageName(Stage s);

class Profiler {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kStages = static_cast<size_t>(Stage::Count);
    static constexpr size_t kLongestShown = 5;

    void setEnabled(bool on) {
        if (on && !enabled_) cpuStart_ = threadCpuMicros();
        enabled_ = on;
    }
    bool enabled() const { return enabled_; }
    void add(Stage s, Clock::duration d) { current_[static_cast<size_t>(s)] += d; }
    // Opens a frame; closes the frame that took `frame` of wall time. Each
    // frame also records the calling thread's own CPU time, which leaves out
    // what the wall time of a frame on a busy machine holds besides its work:
    // waits (for a worker's result) and the time the system ran others.
    void beginFrame();
    void endFrame(Clock::duration frame);
    // The next frame is a new scene's first (it runs the scene's creation
    // handlers): the report shows the longest frame apart from those too.
    void markSceneStart() { sceneStart_ = true; }
    // This thread's CPU time so far, in µs.
    static double threadCpuMicros();
    void reset();
    // The frame's mean, p99 and maximum in µs with the count of frames over
    // 1 ms (a stall the median hides), the same without each scene's first
    // frame, then a table per stage: mean and p99 per frame in µs and share
    // of the frame; last the longest few frames with their stages.
    std::string report() const;
    double maxMicros() const;
    // Frames over `micros`; with `settledOnly`, not counting a scene's first.
    // `cpu` counts by the thread's CPU time instead of the wall time.
    size_t framesOver(double micros, bool settledOnly = false, bool cpu = false) const;
    size_t frames() const { return frameTotals_.size(); }
    double meanMicros(Stage s) const;
    // Mean of the last (up to) 30 frames, for a live overlay.
    double recentMicros(Stage s) const;

  private:
    bool enabled_ = false;
    std::array<Clock::duration, kStages> current_{};
    std::array<std::vector<float>, kStages> perFrame_;
    std::vector<float> frameTotals_;
    std::vector<float> cpuTotals_;  // per frame, µs of the thread's CPU time
    double cpuStart_ = 0;
    std::vector<bool> firstOfScene_;  // per frame
    bool sceneStart_ = false;
};

class ProfileScope {
  public:
    ProfileScope(Profiler& p, Stage s) : p_(p.enabled() ? &p : nullptr), s_(s) {
        if (p_) start_ = Profiler::Clock::now();
    }
    ~ProfileScope() {
        if (p_) p_->add(s_, Profiler::Clock::now() - start_);
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

  private:
    Profiler* p_;
    Stage s_;
    Profiler::Clock::time_point start_;
};

}  // namespace hh

#define HH_PROFILE_CAT2(a, b) a##b
#define HH_PROFILE_CAT(a, b) HH_PROFILE_CAT2(a, b)
#if defined(HH_PROFILER) && HH_PROFILER
#define HH_PROFILE(profiler, stage) ::hh::ProfileScope HH_PROFILE_CAT(hhScope_, __LINE__)(profiler, stage)
#else
#define HH_PROFILE(profiler, stage) ((void)0)
#endif
