#include "platform/audio/synth/Render.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

// The same recipe must give the same samples on the phone and on the desktop;
// fused multiply-adds would round differently where the compiler picks them.
// GCC in ISO mode never fuses; clang (the NDK's compiler) needs telling.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace hh::audio {

namespace {

constexpr double kFs = kSampleRate;
constexpr double kDt = 1.0 / kFs;
constexpr double kTwoPi = 6.283185307179586476925;

// x - floor(x) without a libm call (the baseline x86-64 target has no
// rounding instruction, so std::floor is a function call per sample).
inline double fraction(double x) {
    double t = static_cast<double>(static_cast<long long>(x));
    double f = x - t;
    return f < 0 ? f + 1.0 : f;
}

// sin(2 pi x) by a polynomial, so oscillators never depend on a platform's libm.
// Error below 1e-7.
inline float sinCycle(double x) {
    x = fraction(x);
    if (x >= 0.5) x -= 1.0;  // [-0.5, 0.5)
    if (x > 0.25) {
        x = 0.5 - x;
    } else if (x < -0.25) {
        x = -0.5 - x;
    }
    double y = kTwoPi * x;  // [-pi/2, pi/2]
    double y2 = y * y;
    return float(
        y * (1 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 +
                                        y2 * (-1.0 / 5040 + y2 * (1.0 / 362880 + y2 * (-1.0 / 39916800)))))));
}

// 2^x by range reduction and a series; relative error below 2e-6.
inline double exp2Series(double x) {
    double fr = fraction(x);
    double i = x - fr;
    double f = fr * 0.69314718055994530942;
    double p =
        1 + f * (1 + f * (1.0 / 2 +
                          f * (1.0 / 6 + f * (1.0 / 24 + f * (1.0 / 120 + f * (1.0 / 720 + f / 5040))))));
    // 2^i built from its bits: exact, and no libm call.
    long long e = std::clamp(static_cast<long long>(i), -1000LL, 1000LL) + 1023;
    return p * std::bit_cast<double>(static_cast<std::uint64_t>(e) << 52);
}

// splitmix64: small, fast, and the same on every machine.
struct Rng {
    std::uint64_t state;
    explicit Rng(std::uint64_t seed) : state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1).
    float uniform() { return float(double(next() >> 40) * (2.0 / 16777216.0) - 1.0); }
};

std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b) {
    Rng r(a * 0x100000001B3ull ^ (b + 0x632BE59BD9B4E019ull));
    return r.next();
}

class Noise {
  public:
    Noise(NoiseColor color, std::uint64_t seed) : color_(color), rng_(seed) {}
    float next() {
        float w = rng_.uniform();
        switch (color_) {
            case NoiseColor::White:
                return w;
            case NoiseColor::Pink: {
                // Paul Kellet's refined pink filter: -3 dB per octave to within 0.05 dB.
                b_[0] = 0.99886f * b_[0] + w * 0.0555179f;
                b_[1] = 0.99332f * b_[1] + w * 0.0750759f;
                b_[2] = 0.96900f * b_[2] + w * 0.1538520f;
                b_[3] = 0.86650f * b_[3] + w * 0.3104856f;
                b_[4] = 0.55000f * b_[4] + w * 0.5329522f;
                b_[5] = -0.7616f * b_[5] - w * 0.0168980f;
                float pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362f;
                b_[6] = w * 0.115926f;
                return pink * 0.11f;
            }
            case NoiseColor::Brown:
                // Leaky integration keeps the walk from drifting off.
                b_[0] = (b_[0] + 0.02f * w) / 1.02f;
                return b_[0] * 3.5f;
        }
        return w;
    }

  private:
    NoiseColor color_;
    Rng rng_;
    float b_[7] = {};
};

inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Band-limited enough for effects: saw and square get PolyBLEP corners.
inline float oscillator(Waveform wave, double phase, double dt, float duty) {
    switch (wave) {
        case Waveform::Sine:
            return sinCycle(phase);
        case Waveform::Saw:
            return float(2.0 * phase - 1.0 - polyBlep(phase, dt));
        case Waveform::Square: {
            double v = phase < duty ? 1.0 : -1.0;
            double shifted = phase + (1.0 - duty);
            shifted = fraction(shifted);
            return float(v + polyBlep(phase, dt) - polyBlep(shifted, dt));
        }
        case Waveform::Triangle:
            return float(4.0 * std::fabs(phase - 0.5) - 1.0);
    }
    return 0.0f;
}

// One- or two-pole filter; the two-pole one is a trapezoidal state-variable
// filter, which stays stable while its cutoff sweeps.
class FilterState {
  public:
    FilterState(FilterType type, int poles, float q) : type_(type), poles_(poles), k_(1.0 / q) {}

    void setCutoff(double hz) {
        hz = std::clamp(hz, 1.0, kFs * 0.49);
        if (poles_ == 1) {
            a_ = 1.0 - std::exp(-kTwoPi * hz / kFs);
        } else {
            double g = std::tan(kTwoPi * 0.5 * hz / kFs);
            a1_ = 1.0 / (1.0 + g * (g + k_));
            a2_ = g * a1_;
            a3_ = g * a2_;
        }
    }

    float process(float x) {
        if (poles_ == 1) {
            lp_ += a_ * (x - lp_);
            return float(type_ == FilterType::HighPass ? x - lp_ : lp_);
        }
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (type_) {
            case FilterType::LowPass:
                return float(v2);
            case FilterType::HighPass:
                return float(x - k_ * v1 - v2);
            case FilterType::BandPass:
                return float(k_ * v1);  // unity gain at the centre
        }
        return x;
    }

  private:
    FilterType type_;
    int poles_;
    double k_;
    double a_ = 1, lp_ = 0;
    double a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Coefficients of a sweeping filter are refreshed this often (samples): far
// below what the ear resolves, and it keeps tan() out of the inner loop.
constexpr int kSweepBlock = 32;

// Runs `x` through a filter whose cutoff moves exponentially from `from` to
// `to` over `length` samples.
void runFilter(std::vector<float>& x, size_t n, FilterType type, int poles, float q, double from, double to,
               double length) {
    FilterState f(type, poles, q);
    bool sweeping = from != to;
    double octaves = sweeping ? std::log2(to / from) : 0.0;
    const double perSample = 1.0 / length;
    f.setCutoff(from);
    for (size_t i = 0; i < n; ++i) {
        if (sweeping && i % kSweepBlock == 0)
            f.setCutoff(from * exp2Series(octaves * std::min(1.0, i * perSample)));
        x[i] = f.process(x[i]);
    }
}

inline float softClip(float x) {
    if (x > 3) return 1;
    if (x < -3) return -1;
    return x * (27 + x * x) / (27 + 9 * x * x);
}

void applyEcho(std::vector<float>& x, size_t begin, size_t end, const Echo& e) {
    size_t d = std::max<size_t>(1, static_cast<size_t>(std::lround(e.delay * kFs)));
    if (end <= begin + d) return;
    std::vector<float> wet(end - begin, 0.0f);
    for (size_t i = d; i < wet.size(); ++i) wet[i] = x[begin + i - d] + e.feedback * wet[i - d];
    // x[begin + i - d] above must be the dry signal: it is, because x is only
    // written below, after every read of it.
    for (size_t i = 0; i < wet.size(); ++i) x[begin + i] += e.mix * wet[i];
}

// Samples an echo rings on after its input stops, until it falls below -60 dB.
size_t echoTail(const Echo& e) {
    double repeats = 1;
    if (e.feedback > 0 && e.mix > 0)
        repeats += std::ceil(std::log(0.001 / e.mix) / std::log(double(e.feedback)));
    return static_cast<size_t>(std::max(1.0, repeats) * std::lround(e.delay * kFs));
}

struct Instance {
    size_t start = 0;   // sample in the mix
    double length = 0;  // samples the layer is meant to last
    double pitch = 1;   // frequency factor
    float gain = 1;
    std::uint64_t seed = 0;
};

void renderInstance(const Layer& l, const Instance& in, std::vector<float>& mix, std::vector<float>& buf) {
    if (in.start >= mix.size()) return;
    size_t room = mix.size() - in.start;
    size_t n = std::min(room, static_cast<size_t>(std::lround(in.length)));
    if (n == 0) return;
    size_t total = n;
    if (l.echo) total = std::min(room, n + echoTail(*l.echo));
    buf.assign(total, 0.0f);
    const double length = in.length;
    const double seconds = length / kFs;

    if (l.kind == LayerKind::Noise) {
        Noise noise(l.color, in.seed);
        for (size_t i = 0; i < n; ++i) buf[i] = noise.next();
    } else {
        double f0 = l.frequency * in.pitch;
        double f1 = l.frequencyEnd * in.pitch;
        double octaves = l.sweep == Sweep::Exponential ? std::log2(f1 / f0) : 0.0;
        double phase = 0;
        const double perSample = 1.0 / length;
        for (size_t i = 0; i < n; ++i) {
            double u = i * perSample;
            double f = f0 == f1                        ? f0
                       : l.sweep == Sweep::Exponential ? f0 * exp2Series(octaves * u)
                                                       : f0 + (f1 - f0) * u;
            if (l.vibrato.depth > 0) {
                f *= exp2Series(l.vibrato.depth / 12.0 * sinCycle(l.vibrato.rate * (i * kDt)));
            }
            double dt = std::min(f / kFs, 0.5);
            buf[i] = oscillator(l.wave, phase, dt, l.duty);
            phase += dt;
            phase = fraction(phase);
        }
    }

    // A noise layer's colour is its filters, so the pitch factors of a repeat move them.
    double filterPitch = l.kind == LayerKind::Noise ? in.pitch : 1.0;
    for (const Filter& f : l.filters) {
        runFilter(buf, n, f.type, f.poles, f.q, f.cutoff * filterPitch, f.cutoffEnd * filterPitch, length);
    }
    if (!l.formants.empty()) {
        std::vector<float> dry(buf.begin(), buf.begin() + n);
        std::vector<float> band(n);
        std::fill(buf.begin(), buf.begin() + n, 0.0f);
        for (const Formant& fm : l.formants) {
            std::copy(dry.begin(), dry.end(), band.begin());
            runFilter(band, n, FilterType::BandPass, 2, fm.q, fm.frequency * filterPitch,
                      fm.frequencyEnd * filterPitch, length);
            for (size_t i = 0; i < n; ++i) buf[i] += fm.gain * band[i];
        }
    }
    const float drive = 1.0f + l.drive;
    const float gain = l.gain * in.gain;
    const bool flat = l.envelope.kind == Envelope::Kind::Flat;
    for (size_t i = 0; i < n; ++i) {
        float s = buf[i];
        if (l.drive > 0) s = softClip(s * drive);
        if (l.tremolo.depth > 0) {
            s *= 1.0f - l.tremolo.depth * (0.5f + 0.5f * sinCycle(l.tremolo.rate * (i * kDt)));
        }
        if (!flat) s *= l.envelope.at(float(i * kDt), float(seconds));
        buf[i] = s * gain;
    }
    if (l.echo) applyEcho(buf, 0, total, *l.echo);
    for (size_t i = 0; i < total; ++i) mix[in.start + i] += buf[i];
}

}  // namespace

Clip renderRecipe(const SoundRecipe& recipe, std::string name) {
    const size_t frames = static_cast<size_t>(std::lround(recipe.duration * kFs));
    const size_t fade = recipe.loop ? static_cast<size_t>(std::lround(recipe.loopCrossfade * kFs)) : 0;
    std::vector<float> mix(frames + fade, 0.0f);
    const double renderSeconds = double(mix.size()) / kFs;
    std::vector<float> scratch;

    for (size_t li = 0; li < recipe.layers.size(); ++li) {
        const Layer& l = recipe.layers[li];
        std::uint64_t layerSeed = l.seed ? *l.seed : mixSeed(recipe.seed, li);
        Rng jitter(mixSeed(layerSeed, 0x6A177E5));
        const Repeat& rep = l.repeat;
        for (int k = 0; k < rep.count; ++k) {
            double start = l.start + k * double(rep.interval);
            if (rep.jitter > 0) start = std::max(0.0, start + rep.jitter * jitter.uniform());
            double seconds = l.duration      ? *l.duration
                             : rep.count > 1 ? rep.interval
                                             : renderSeconds - l.start;
            Instance in;
            in.start = static_cast<size_t>(std::lround(start * kFs));
            in.length = seconds * kFs;
            in.pitch = std::pow(double(rep.pitchStep), k);
            if (!rep.semitones.empty()) in.pitch *= std::exp2(rep.semitones[k % rep.semitones.size()] / 12.0);
            in.gain = float(std::pow(double(rep.gainStep), k));
            in.seed = rep.count > 1 ? mixSeed(layerSeed, k + 1) : layerSeed;
            renderInstance(l, in, mix, scratch);
        }
    }

    if (recipe.echo) applyEcho(mix, 0, mix.size(), *recipe.echo);
    // The overhang past the loop point is the natural continuation of the
    // last sample, so fading it into the start hides the seam.
    for (size_t i = 0; i < fade; ++i) {
        float w = float((i + 0.5) / fade);
        mix[i] = mix[i] * w + mix[frames + i] * (1.0f - w);
    }
    mix.resize(frames);

    float scale = recipe.gain;
    if (recipe.normalize) {
        float peak = 0;
        for (float s : mix) peak = std::max(peak, std::fabs(s));
        if (peak > 1e-9f) scale *= *recipe.normalize / peak;
    }
    for (float& s : mix) s = std::clamp(s * scale, -1.0f, 1.0f);

    Clip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.loop = recipe.loop;
    clip.samples = std::move(mix);
    return clip;
}

}  // namespace hh::audio
