// Small helpers shared by the synthesiser tests.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/synth/Recipe.h"
#include "platform/audio/synth/Render.h"

namespace hh::audio::test {

// Parse and recipe errors pass through as exceptions, so a bad recipe fails the calling test.
inline Clip renderJson(const std::string& text, const std::string& name = "test") {
    return renderRecipe(parseRecipe(nlohmann::json::parse(text), name + ".json"), name);
}

// RMS over [from, to) seconds.
inline double rms(const Clip& c, double from, double to) {
    size_t a = static_cast<size_t>(from * c.sampleRate);
    // Clamped so that a window may run past the end of the clip. An empty window gives 0 and
    // avoids a division by zero. The start must not be negative.
    size_t b = std::min(c.samples.size(), static_cast<size_t>(to * c.sampleRate));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(c.samples[i]) * c.samples[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
}

// Largest magnitude within `halfWidth` seconds of `t`.
inline double peakAround(const Clip& c, double t, double halfWidth) {
    // Signed arithmetic lets a window begin before the clip, and it is then cut at sample 0.
    long a = std::max(0L, long((t - halfWidth) * c.sampleRate));
    long b = std::min(long(c.samples.size()), long((t + halfWidth) * c.sampleRate));
    double peak = 0;
    for (long i = a; i < b; ++i) peak = std::max(peak, double(std::fabs(c.samples[i])));
    return peak;
}

}  // namespace hh::audio::test
