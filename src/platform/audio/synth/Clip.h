// A synthesised sound clip: mono samples at a fixed rate.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace hh::audio {

// Every clip is made at this rate; the SDL device asks the mixer for the same
// rate so no resampling happens on the way out.
constexpr int kSampleRate = 48000;

struct Clip {
    std::string name;  // resource path of its recipe, e.g. "Sound/doorClose"
    int sampleRate = kSampleRate;
    bool loop = false;           // the recipe's wish; a player may override it
    std::vector<float> samples;  // mono, each in [-1, 1]

    // Seconds.
    double duration() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }

    // 16-bit signed PCM, rounded and clamped, for devices that want integers.
    std::vector<std::int16_t> pcm16() const {
        std::vector<std::int16_t> out(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            float s = std::clamp(samples[i], -1.0f, 1.0f);
            out[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
        }
        return out;
    }
};

}  // namespace hh::audio
