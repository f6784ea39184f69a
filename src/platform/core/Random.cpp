/*
 * Produces a repeatable random sequence: setSeed expands one number into the two-word state, next
 * advances it, and the other draws are scaled from next. Adding or removing a draw therefore
 * shifts all later results.
 */
#include "platform/core/Random.h"

namespace hh {

static uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::setSeed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    state_[0] = splitmix(x);
    // splitmix advances x, so the two words differ and cannot both be zero, a state next could
    // never leave.
    state_[1] = splitmix(x);
}

uint32_t Random::next() {
    // xoroshiro128+
    uint64_t s0 = state_[0], s1 = state_[1];
    uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    state_[1] = (s1 << 37) | (s1 >> 27);
    return static_cast<uint32_t>(result >> 32);
}

int Random::range(int lo, int hi) {
    // An empty range consumes no draw.
    if (hi <= lo) return lo;
    // With lo 5, hi 15 and a draw of 2^31, the span 10 is halved to 5, giving 10.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // In 64 bits: an offset past INT_MAX (a range wider than half of int) would overflow.
    return static_cast<int>(lo + static_cast<int64_t>((static_cast<uint64_t>(next()) * span) >> 32));
}

float Random::value() {
    // 24 bits fit a float exactly, and the largest draw divides to exactly 1.
    return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * value();
}

}  // namespace hh
