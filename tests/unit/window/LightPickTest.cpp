/*
 * Checks how lamps are chosen for one draw. worldBounds puts a box round a placed primitive,
 * pickLights lists the lamps whose range reaches such a box, strongest first and up to
 * kMaxLightsPerDraw, and cullLampsBehind takes out of a list those that light no face the eye
 * sees. The lists hold indices into the lights, not the lights themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/gl/LightPick.h"

namespace hh::render::gl {
namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(LightPickTest, BoundsHoldThePlacedPrimitive) {
    struct Case {
        Primitive shape;
        Mat4 world;
        Vec3 min, max;
    };
    const float d = 0.70710678f;  // half the diagonal of a unit square
    // A unit box reaches 0.5 each way, so scale (2, 4, 6) at (1, 2, 3) spans (0, 0, 0) to (2, 4,
    // 6). Turning the quad by 90 degrees about y moves its width onto z and leaves no thickness
    // along x.
    const Case cases[] = {
        {Primitive::Box, Mat4::trs({1, 2, 3}, {}, {2, 4, 6}), {0, 0, 0}, {2, 4, 6}},
        {Primitive::Capsule, Mat4::trs({}, {}, {1, 1, 1}), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {Primitive::Plane, Mat4::trs({0, 1, 0}, {}, {4, 1, 4}), {-2, 1, -2}, {2, 1, 2}},
        {Primitive::Quad, Mat4::trs({}, Quat::euler({0, 90, 0}), {2, 2, 1}), {0, -1, -1}, {0, 1, 1}},
        {Primitive::Box, Mat4::trs({}, Quat::euler({0, 45, 0}), {1, 1, 1}), {-d, -0.5f, -d}, {d, 0.5f, d}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.shape));
        Bounds b = worldBounds(c.shape, c.world);
        expectNear(b.min, c.min);
        expectNear(b.max, c.max);
    }
}

// A box from (0,0,0) to (1,1,1) and lamps at various distances from it.
TEST(LightPickTest, KeepsTheLampsThatReachTheBoxStrongestFirst) {
    const Bounds box{{0, 0, 0}, {1, 1, 1}};
    auto lamp = [](Vec3 p, float range, float intensity = 1) {
        return frameLight({p, {1, 1, 1, 1}, intensity, range});
    };
    struct Case {
        const char* what;
        std::vector<FrameLight> lights;
        std::vector<int> picked;
    };
    // Distance runs to the nearest point of the box and must be less than the range: from x = 3 to
    // the face at x = 1 is 2, so 2.01 reaches and 2 does not. From (2, 2, 2) to the corner is
    // about 1.732, between the ranges 1.7 and 1.8, though each axis alone is only 1 away.
    const Case cases[] = {
        {"inside and just reaching", {lamp({0.5f, 0.5f, 0.5f}, 1), lamp({3, 0.5f, 0.5f}, 2.01f)}, {0, 1}},
        {"range ends at the face", {lamp({3, 0.5f, 0.5f}, 2)}, {}},
        {"past a corner", {lamp({2, 2, 2}, 1.7f), lamp({2, 2, 2}, 1.8f)}, {1}},
        {"nearer first",
         {lamp({4, 0.5f, 0.5f}, 6), lamp({2, 0.5f, 0.5f}, 6), lamp({3, 0.5f, 0.5f}, 6)},
         {1, 2, 0}},
        {"brighter first at one place", {lamp({2, 0, 0}, 5, 1), lamp({2, 0, 0}, 5, 3)}, {1, 0}},
        {"a lamp at no intensity", {lamp({2, 0, 0}, 5, 0), lamp({2, 0, 0}, 5, 1)}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int out[kMaxLightsPerDraw];
        int n = pickLights(box, c.lights, out);
        EXPECT_EQ(std::vector<int>(out, out + n), c.picked);
    }
}

TEST(LightPickTest, AFullListDropsTheWeakest) {
    const Bounds box{{0, 0, 0}, {1, 1, 1}};
    std::vector<FrameLight> lights;
    // Farther each time, then the nearest of all last.
    for (int i = 0; i < kMaxLightsPerDraw + 2; ++i)
        lights.push_back(frameLight({{2.0f + i, 0, 0}, {1, 1, 1, 1}, 1, 20}));
    lights.push_back(frameLight({{1.5f, 0, 0}, {1, 1, 1, 1}, 1, 20}));
    int out[kMaxLightsPerDraw];
    ASSERT_EQ(pickLights(box, lights, out), kMaxLightsPerDraw);
    // Of the kMaxLightsPerDraw + 3 lamps the last is the nearest, 0.5 from the box, so it must
    // come first although it was added last; the three farthest fall out.
    std::vector<int> expected{int(lights.size()) - 1};
    for (int i = 0; i < kMaxLightsPerDraw - 1; ++i) expected.push_back(i);
    EXPECT_EQ(std::vector<int>(out, out + kMaxLightsPerDraw), expected);
}

// Lamps at the six sides of a placed primitive, seen from one eye: only those
// in front of a face the eye sees stay.
TEST(LightPickTest, LampsBehindEveryFaceInViewAreTakenOut) {
    std::vector<FrameLight> lights;
    for (Vec3 p :
         {Vec3{3, 0, 0}, Vec3{-3, 0, 0}, Vec3{0, 3, 0}, Vec3{0, -3, 0}, Vec3{0, 0, 3}, Vec3{0, 0, -3}})
        lights.push_back(frameLight({p, {1, 1, 1, 1}, 1, 20}));
    struct Case {
        const char* what;
        Primitive shape;
        Mat4 world;
        Vec3 eye;
        std::vector<int> kept;
    };
    const Mat4 unit = Mat4::trs({}, {}, {1, 1, 1});
    // Lamps 0 and 1 lie on x, 2 and 3 on y, 4 and 5 on z, positive side first. From (5, 5, -5) the
    // eye sees the +x, +y and -z faces, which keeps 0, 2 and 5. A lamp exactly on a seen face's
    // plane stays, as lamp 4 does at z = 3. The floor is one-sided, so from below nothing stays,
    // not even lamp 3 on the eye's side. The sphere and the box with a zero scale keep their whole
    // list.
    const Case cases[] = {
        {"a box seen face on", Primitive::Box, unit, {0, 0, -5}, {5}},
        {"a box seen across a corner", Primitive::Box, unit, {5, 5, -5}, {0, 2, 5}},
        {"a wall turned a quarter",
         Primitive::Box,
         Mat4::trs({}, Quat::euler({0, 90, 0}), {4, 3, 0.2f}),
         {0, 0, -5},
         {5}},
        {"a mirrored box", Primitive::Box, Mat4::trs({}, {}, {-1, 1, 1}), {5, 0, 0}, {0}},
        {"lamps aside, and one on the seen face's plane",
         Primitive::Box,
         Mat4::trs({0, 0, 3.5f}, {}, {1, 1, 1}),
         {0, 0, -5},
         {0, 1, 2, 3, 4, 5}},
        {"a floor from above", Primitive::Plane, Mat4::trs({}, {}, {10, 1, 10}), {0, 2, 0}, {0, 1, 2, 4, 5}},
        {"a floor from below", Primitive::Plane, Mat4::trs({}, {}, {10, 1, 10}), {0, -2, 0}, {}},
        {"a quad from its front", Primitive::Quad, unit, {0, 0, -5}, {0, 1, 2, 3, 5}},
        {"a sphere", Primitive::Sphere, unit, {0, 0, -5}, {0, 1, 2, 3, 4, 5}},
        {"a box flattened to nothing",
         Primitive::Box,
         Mat4::trs({}, {}, {1, 0, 1}),
         {0, 0, -5},
         {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int picked[kMaxLightsPerDraw] = {0, 1, 2, 3, 4, 5};
        // The list is shortened in place and the survivors keep their order; only the first n
        // entries count afterwards.
        const int n = cullLampsBehind(c.shape, c.world, c.eye, lights, picked, 6);
        EXPECT_EQ(std::vector<int>(picked, picked + n), c.kept);
    }
}

}  // namespace
}  // namespace hh::render::gl
