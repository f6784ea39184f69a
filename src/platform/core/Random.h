// The engine's one random generator. Seeded from the clock in play and from
// --seed in tests, so a headless run repeats exactly. The distributions are
// our own, not the standard library's, so results match across toolchains.
#pragma once

#include <array>
#include <cstdint>

namespace hh {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);
    uint64_t seed() const { return seed_; }
    // Where the sequence stands: two runs that drew alike hold the same.
    std::array<uint64_t, 2> state() const { return {state_[0], state_[1]}; }
    uint32_t next();
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float value();

  private:
    uint64_t seed_ = 1;
    uint64_t state_[2] = {};
};

}  // namespace hh
