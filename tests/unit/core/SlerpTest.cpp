// Spherical interpolation of rotations: the turn it gives at a fraction, the
// short way round, and its clamped ends.
#include "CoreFixture.h"

namespace hh::test {
namespace {

float yawOf(Quat q) {
    Vec3 f = q * Vec3::forward();
    return std::atan2(f.x, f.z) * kRadToDeg;
}

TEST(SlerpTest, TurnsByTheFractionOfTheShortestArc) {
    struct Case {
        float fromYaw, toYaw, t, wantYaw;
    };
    const Case cases[] = {
        {0, 90, 0.5f, 45},   {0, 90, 0.1f, 9},
        {350, 10, 0.5f, 0},  // across north, not the long way through south
        {10, 350, 0.25f, 5}, {0, 170, 0.5f, 85},
        {0, 90, -1, 0},                                // clamped
        {0, 90, 2, 90},      {30, 30.001f, 0.5f, 30},  // nearly equal: no division by a vanishing sine
    };
    for (const Case& c : cases) {
        Quat q = Quat::slerp(Quat::euler({0, c.fromYaw, 0}), Quat::euler({0, c.toYaw, 0}), c.t);
        EXPECT_NEAR(yawOf(q), c.wantYaw, 0.01f) << c.fromYaw << " -> " << c.toYaw << " at " << c.t;
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    }
}

TEST(SlerpTest, BlendsPitchAndYawTogether) {
    Quat a = Quat::euler({0, 0, 0}), b = Quat::euler({40, 0, 0});
    Vec3 f = Quat::slerp(a, b, 0.5f) * Vec3::forward();
    EXPECT_NEAR(std::atan2(-f.y, f.z) * kRadToDeg, 20, 0.01f);
}

}  // namespace
}  // namespace hh::test
