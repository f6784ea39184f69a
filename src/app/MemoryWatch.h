// Memory over a long run, for the soak: every second of game time (every few
// seconds on a long run) it notes
// the heap in use (the bytes allocated and not yet freed; under the
// sanitizers, their allocator's count, which leaves out what they hold back
// to catch use after free) and the peak resident memory so far. The report
// gives both at 10% of the run and at its end: a heap that grows between
// the two is a leak.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/core/Engine.h"

namespace hh {

class MemoryWatch : public EngineSystem {
  public:
    explicit MemoryWatch(const Engine& engine) : engine_(engine) { samples_.reserve(kMaxSamples); }

    struct Sample {
        double time = 0;           // game seconds
        std::uint64_t heap = 0;    // bytes in use
        std::uint64_t peakKb = 0;  // peak resident set, kB
    };

    void endFrame() override;
    const std::vector<Sample>& samples() const { return samples_; }
    // "memory at 10% (N s): heap X kB, peak Y kB; at the end (M s): heap ..., peak ...; heap growth +Z kB"
    void report(std::FILE* out) const;

    static std::uint64_t heapInUse();
    static std::uint64_t peakResidentKb();

  private:
    // Room for the samples is taken at the start, so the watch's own memory
    // never shows as growth: when it is full, every other sample goes and
    // the interval doubles.
    static constexpr std::size_t kMaxSamples = 2048;

    const Engine& engine_;
    std::vector<Sample> samples_;
    double interval_ = 1.0;
    double next_ = 0;
};

}  // namespace hh
