/*
 * Samples memory as frames end, paced by the engine's game clock and not by real time, and
 * compares an early sample with the last one in the report.
 */
#include "app/MemoryWatch.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cinttypes>

// The sanitizers' allocator counts what is in use; present only in their builds.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace hh {

std::uint64_t MemoryWatch::heapInUse() {
    // A weak symbol has a null address when nothing defines it, so this tests for the function
    // before calling it.
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
#ifdef __BIONIC__
    const struct mallinfo m = mallinfo();  // Android's C library has no mallinfo2; its fields are size_t
#else
    const struct mallinfo2 m = mallinfo2();
#endif
    return m.uordblks + m.hblkhd;
}

std::uint64_t MemoryWatch::peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::uint64_t>(usage.ru_maxrss);
}

void MemoryWatch::endFrame() {
    const double t = engine_.time().time;
    if (t < next_) return;
    if (samples_.size() == kMaxSamples) {
        // Keeps samples 0, 2, 4 and so on, 1024 of 2048. Copying forwards is sound because the
        // source is never behind the slot written.
        for (std::size_t i = 0; i < kMaxSamples / 2; ++i) samples_[i] = samples_[2 * i];
        samples_.resize(kMaxSamples / 2);
        interval_ *= 2;
    }
    // Counted from now, not from the old due time, so one long frame does not cause a burst of
    // catch-up samples.
    next_ = t + interval_;
    samples_.push_back({t, heapInUse(), peakResidentKb()});
}

void MemoryWatch::report(std::FILE* out) const {
    if (samples_.empty()) return;
    // With 50 samples this is number 5; with fewer than 10 it is the first.
    const Sample& early = samples_[samples_.size() / 10];
    const Sample& last = samples_.back();
    const auto kb = [](std::uint64_t bytes) { return bytes / 1024; };
    std::fprintf(out,
                 "memory at 10%% (%.0f s): heap %" PRIu64 " kB, peak %" PRIu64
                 " kB; at the end (%.0f s): heap %" PRIu64 " kB, peak %" PRIu64 " kB; heap growth %+" PRId64
                 " kB\n",
                 early.time, kb(early.heap), early.peakKb, last.time, kb(last.heap), last.peakKb,
                 static_cast<std::int64_t>(kb(last.heap)) - static_cast<std::int64_t>(kb(early.heap)));
}

}  // namespace hh
