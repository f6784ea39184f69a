// The engine's random generator: a seed fixes the whole sequence, so a
// headless run repeats, and ranges keep to their bounds.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace hh {
namespace {

std::vector<uint32_t> draw(Random& r, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.next());
    return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(42), b(42), other(43);
    std::vector<uint32_t> first = draw(a, 1000);
    EXPECT_EQ(first, draw(b, 1000));
    EXPECT_NE(first, draw(other, 1000));
    // Reseeding starts the sequence again, whatever was drawn before.
    a.setSeed(42);
    EXPECT_EQ(a.seed(), 42u);
    EXPECT_EQ(draw(a, 1000), first);
    // The derived draws follow the seed too.
    Random c(7), d(7);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(c.range(0, 100), d.range(0, 100));
        ASSERT_EQ(c.range(-1.0f, 1.0f), d.range(-1.0f, 1.0f));
    }
    // Seed 0 is as good as any other.
    Random zero(0);
    std::vector<uint32_t> z = draw(zero, 100);
    EXPECT_GT(std::set<uint32_t>(z.begin(), z.end()).size(), 95u);
}

TEST(RandomTest, IntegerRangeStaysInsideLowInclusiveHighExclusive) {
    struct Case {
        int lo, hi;
    };
    const Case cases[] = {
        {0, 1},
        {0, 2},
        {0, 6},
        {-5, 5},
        {-3, -1},
        {1000, 1003},
        {0, 1 << 30},
        {-2000000000, 2000000000},
        {INT_MIN, INT_MAX},
    };
    Random r(2024);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            int v = r.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo) << "[" << c.lo << ", " << c.hi << ")";
            ASSERT_LT(v, c.hi) << "[" << c.lo << ", " << c.hi << ")";
            seen.insert(v);
        }
        // Small ranges reach every value, the top one included.
        if (static_cast<long long>(c.hi) - c.lo <= 10) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo)) << "[" << c.lo << ", " << c.hi << ")";
        }
    }
    // An empty or reversed range gives its low end.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 3), 5);
}

TEST(RandomTest, FloatDrawsStayInsideTheirClosedRange) {
    Random r(99);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float f = r.range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

}  // namespace
}  // namespace hh
