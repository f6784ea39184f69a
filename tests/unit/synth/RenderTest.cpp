/*
 * Renders small recipes and measures the sound that comes out. Most tests build JSON text, turn it
 * into a clip with renderJson and compare its level over short stretches of time with values
 * worked out by hand. The levels come from rms for steady tones and noise and from peakAround for
 * envelopes. Other tests compare samples directly, for repeatability, length, the loop seam and
 * conversion to 16 bits.
 */
#include <gtest/gtest.h>

#include <string>

#include "SynthTestUtil.h"

namespace hh::audio {
namespace {

using test::peakAround;
using test::renderJson;
using test::rms;

// Noise, tones, filters, repeats with jitter and an echo: every source of
// variation a recipe can have.
const char* kBusyRecipe = R"({
  "duration": 0.8, "seed": SEED, "echo": {"delay": 0.1, "feedback": 0.4, "mix": 0.3},
  "layers": [
    {"type": "noise", "color": "pink", "filter": {"type": "bandpass", "cutoff": 900, "cutoffEnd": 3000, "q": 2},
     "duration": 0.05, "repeat": {"count": 6, "interval": 0.1, "jitter": 0.03, "pitchStep": 0.9}},
    {"type": "noise", "color": "brown", "filter": {"type": "lowpass", "poles": 1, "cutoff": 300}},
    {"type": "tone", "wave": "saw", "frequency": 220, "frequencyEnd": 110, "vibrato": {"rate": 6, "depth": 1},
     "formants": [{"frequency": 700}, {"frequency": 1800, "gain": 0.5}], "drive": 2,
     "envelope": {"attack": 0.02, "decay": 0.2, "sustain": 0.4, "release": 0.1}}
  ]})";

std::string busy(int seed) {
    std::string s = kBusyRecipe;
    // The placeholder must be in the text: if find failed, replace would throw std::out_of_range.
    s.replace(s.find("SEED"), 4, std::to_string(seed));
    return s;
}

TEST(Render, SameRecipeGivesSameSamples) {
    Clip a = renderJson(busy(7));
    Clip b = renderJson(busy(7));
    ASSERT_EQ(a.samples.size(), b.samples.size());
    // Exact equality, with no tolerance: the same seed has to repeat every random choice bit for
    // bit.
    EXPECT_TRUE(a.samples == b.samples);
}

TEST(Render, SeedsChangeTheNoise) {
    Clip a = renderJson(busy(7));
    Clip b = renderJson(busy(8));
    ASSERT_EQ(a.samples.size(), b.samples.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) differing += a.samples[i] != b.samples[i];
    EXPECT_GT(differing, a.samples.size() / 2);
    // Same recipe otherwise: about the same loudness.
    EXPECT_NEAR(rms(a, 0, 0.8), rms(b, 0, 0.8), 0.5 * rms(a, 0, 0.8));
}

TEST(Render, LengthIsTheDurationExactly) {
    for (double d : {0.01, 0.3, 1.25}) {
        // The late start must not add to the clip's length. Rounding matters in the check below
        // because a product such as 0.3 * 48000 may land just under 14400, and a plain cast would
        // then lose a sample.
        Clip c = renderJson(R"({"duration": )" + std::to_string(d) +
                            R"(, "layers": [{"type": "tone", "frequency": 440, "start": 0.005}]})");
        EXPECT_EQ(c.samples.size(), size_t(std::lround(d * kSampleRate)));
        EXPECT_DOUBLE_EQ(c.duration(), double(c.samples.size()) / kSampleRate);
    }
}

// Peak level of a 1 kHz sine, read 1 ms either side of a time, follows the
// ADSR shape: attack 0.1, decay 0.1 to 0.5, release 0.2 at the end of 1 s.
TEST(Render, AdsrShapeAtItsBreakpoints) {
    // A 1 kHz sine has a period of 1 ms, so a window of 1 ms either side holds two full cycles and
    // its peak is the envelope's level.
    Clip c = renderJson(R"({"duration": 1, "layers": [{"type": "tone", "frequency": 1000,
        "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2}}]})");
    struct Point {
        double t, level;
    };
    // Midpoints show that the segments are straight: 0.05 is halfway up the attack (0.5), 0.15
    // halfway from 1 to 0.5 (0.75), and 0.9 halfway through the release from 0.5 to 0 (0.25).
    const Point points[] = {
        {0.002, 0.02}, {0.05, 0.5}, {0.1, 1.0},  {0.15, 0.75}, {0.2, 0.5},
        {0.5, 0.5},    {0.8, 0.5},  {0.9, 0.25}, {0.998, 0.0},
    };
    for (const Point& p : points) {
        EXPECT_NEAR(peakAround(c, p.t, 0.001), p.level, 0.03) << "at " << p.t << " s";
    }
}

TEST(Render, PointEnvelopeHoldsItsLastLevel) {
    Clip c = renderJson(R"({"duration": 1, "layers": [{"type": "tone", "frequency": 1000,
        "envelope": {"points": [[0, 0], [0.2, 1], [0.4, 0.25]]}}]})");
    // Halfway from 0 to 1 is 0.5, and halfway from 1 down to 0.25 is 0.625. After the last point
    // at 0.4 s the level stays at 0.25.
    EXPECT_NEAR(peakAround(c, 0.1, 0.001), 0.5, 0.03);
    EXPECT_NEAR(peakAround(c, 0.3, 0.001), 0.625, 0.03);
    EXPECT_NEAR(peakAround(c, 0.9, 0.001), 0.25, 0.03);
}

struct FilterCase {
    const char* name;
    // JSON text, pasted as it stands into the recipe by filteredTone.
    const char* filter;
    double pass, stop;  // hertz of the tone that should get through, and of the one that should not
    double minDb;       // at least this much quieter is the stopped tone
};

// The limits sit a little under the textbook slopes of 6 dB an octave for each pole. From 1000 to
// 8000 Hz is three octaves, so about 18 dB for one pole and 36 for two. From 1000 down to 200 Hz
// is about 2.3 octaves, so about 14 and 28.
const FilterCase kFilters[] = {
    {"LowPassTwoPole", R"({"type": "lowpass", "cutoff": 1000})", 200, 8000, 30},
    {"LowPassOnePole", R"({"type": "lowpass", "poles": 1, "cutoff": 1000})", 200, 8000, 14},
    {"HighPassTwoPole", R"({"type": "highpass", "cutoff": 1000})", 8000, 200, 25},
    {"HighPassOnePole", R"({"type": "highpass", "poles": 1, "cutoff": 1000})", 8000, 200, 12},
    {"BandPassAbove", R"({"type": "bandpass", "cutoff": 1000, "q": 4})", 1000, 8000, 25},
    {"BandPassBelow", R"({"type": "bandpass", "cutoff": 1000, "q": 4})", 1000, 125, 25},
};

class FilterTest : public testing::TestWithParam<FilterCase> {};

Clip filteredTone(double hz, const char* filter) {
    return renderJson(R"({"duration": 0.5, "layers": [{"type": "tone", "frequency": )" + std::to_string(hz) +
                      R"(, "filter": )" + filter + "}]}");
}

TEST_P(FilterTest, StopsOneToneFarMoreThanTheOther) {
    const FilterCase& c = GetParam();
    // Skip the first 0.1 s: the filter's settling is not what is measured.
    double pass = rms(filteredTone(c.pass, c.filter), 0.1, 0.5);
    double stop = rms(filteredTone(c.stop, c.filter), 0.1, 0.5);
    EXPECT_GT(pass, 0.5 / std::sqrt(2.0)) << "the passed tone lost more than 3 dB";
    // A ratio of levels in decibels: 30 dB means that the stopped tone is about 32 times weaker.
    EXPECT_GT(20 * std::log10(pass / stop), c.minDb);
}

INSTANTIATE_TEST_SUITE_P(Filters, FilterTest, testing::ValuesIn(kFilters),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Render, SweepingCutoffOpensTheFilter) {
    Clip c = renderJson(R"({"duration": 1, "layers": [{"type": "tone", "frequency": 4000,
        "filter": {"type": "lowpass", "cutoff": 300, "cutoffEnd": 16000}}]})");
    // The tone lies far above the 300 Hz cutoff at the start and far below 16000 Hz at the end. A
    // factor of 20 is 26 dB.
    EXPECT_GT(rms(c, 0.8, 1.0), 20 * rms(c, 0.05, 0.2));
}

TEST(Render, RepeatsStartAtTheirOffsets) {
    Clip c = renderJson(R"({"duration": 1, "layers": [{"type": "tone", "frequency": 1000, "duration": 0.05,
        "start": 0.1, "repeat": {"count": 3, "interval": 0.3, "gainStep": 0.5}}]})");
    // The three bursts start at 0.1, 0.4 and 0.7 s, with gains 1, 0.5 and 0.25. A full-scale sine
    // has an RMS of the square root of 0.5, about 0.707.
    EXPECT_NEAR(rms(c, 0.1, 0.15), std::sqrt(0.5), 0.02);
    EXPECT_NEAR(rms(c, 0.4, 0.45), 0.5 * std::sqrt(0.5), 0.02);
    EXPECT_NEAR(rms(c, 0.7, 0.75), 0.25 * std::sqrt(0.5), 0.02);
    // Each window ends before the next burst begins and starts at least 0.05 s after the previous
    // one has ended, so it must be silent.
    for (double gap : {0.0, 0.2, 0.5, 0.8}) EXPECT_LT(rms(c, gap, gap + 0.09), 1e-6) << gap;
}

TEST(Render, NormalizeSetsThePeak) {
    Clip c = renderJson(R"({"duration": 0.3, "normalize": 0.5, "gain": 1,
        "layers": [{"type": "noise", "gain": 7}]})");
    float peak = 0;
    for (float s : c.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.5f, 1e-5f);
}

// The crossfade makes the loop's last sample lead smoothly into its first:
// without it a sweeping tone jumps at the seam.
TEST(Render, LoopSeamIsSmooth) {
    const char* recipe = R"({"duration": 0.5, "loop": true, "loopCrossfade": CF,
        "layers": [{"type": "tone", "frequency": 210, "frequencyEnd": 330}]})";
    // The jump from the last sample back to the first, which is what a listener hears when the
    // loop wraps round. Only the crossfade length differs between calls.
    auto seamJump = [&](const char* cf) {
        std::string s = recipe;
        s.replace(s.find("CF"), 2, cf);
        Clip c = renderJson(s);
        return std::fabs(c.samples.front() - c.samples.back());
    };
    EXPECT_LT(seamJump("0.05"), 0.06);  // at most about one sample's step of a 330 Hz sine
    EXPECT_GT(seamJump("0"), 0.2);
}

TEST(Render, Pcm16RoundsAndClamps) {
    Clip c;
    c.samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f};
    std::vector<std::int16_t> pcm = c.pcm16();
    // The scale is 32767 on both sides, so -1 gives -32767 and not -32768. 0.5 gives 16383.5,
    // which rounds up to 16384, and 2 is clamped.
    EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 32767, -32767, 16384, 32767}));
}

}  // namespace
}  // namespace hh::audio
