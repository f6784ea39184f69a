/*
 * Checks the two pure functions behind positioned sound against tables of hand-computed values:
 * how loud a source is at a distance, and in which direction it lies from the listener. Neither
 * test needs a clip or a device.
 */
#include <gtest/gtest.h>

#include "platform/audio/synth/Spatial.h"

namespace hh::audio {
namespace {

TEST(Spatial, DistanceGain) {
    struct Case {
        Rolloff rolloff;
        float distance, gain;
    };
    // Gain is full up to 1 and zero from 25 on. Linear falls evenly between them: at 7 it has gone
    // 6 of 24, which leaves 0.75. Inverse is 1 / distance until it is cut off at 25. A NaN
    // distance must give full gain, not NaN.
    const Case cases[] = {
        {Rolloff::Linear, 0.0f, 1.0f},   {Rolloff::Linear, 1.0f, 1.0f},  {Rolloff::Linear, 7.0f, 0.75f},
        {Rolloff::Linear, 13.0f, 0.5f},  {Rolloff::Linear, 25.0f, 0.0f}, {Rolloff::Linear, 90.0f, 0.0f},
        {Rolloff::Inverse, 0.5f, 1.0f},  {Rolloff::Inverse, 2.0f, 0.5f}, {Rolloff::Inverse, 10.0f, 0.1f},
        {Rolloff::Inverse, 25.0f, 0.0f}, {Rolloff::Inverse, NAN, 1.0f},
    };
    for (const Case& c : cases) {
        Attenuation a;
        a.rolloff = c.rolloff;
        EXPECT_NEAR(distanceGain(a, c.distance), c.gain, 1e-5f)
            << (c.rolloff == Rolloff::Linear ? "linear" : "inverse") << " at " << c.distance;
    }
}

TEST(Spatial, BearingFromTheListenersView) {
    struct Case {
        const char* what;
        Quat listener;
        Vec3 source;
        float degrees;
    };
    const Vec3 at{2, 1.6f, 2};
    // Degrees run clockwise from straight ahead, which is +z for an unturned listener. After a 90
    // degree turn the listener faces +x, so a source on +z is on the left, at 270. A source
    // straight above has no horizontal direction and must give 0.
    const Case cases[] = {
        {"ahead", Quat{}, at + Vec3{0, 0, 5}, 0},
        {"right", Quat{}, at + Vec3{3, 0, 0}, 90},
        {"behind", Quat{}, at + Vec3{0, 0, -1}, 180},
        {"left", Quat{}, at + Vec3{-3, 0, 0}, 270},
        {"ahead-right", Quat{}, at + Vec3{2, 0, 2}, 45},
        {"turned right, source ahead of the world", Quat::euler({0, 90, 0}), at + Vec3{0, 0, 5}, 270},
        {"turned right, source on world +x", Quat::euler({0, 90, 0}), at + Vec3{5, 0, 0}, 0},
        {"looking down, height ignored", Quat::euler({60, 0, 0}), at + Vec3{1, -1.6f, 0}, 90},
        {"rolled by a catch camera", Quat::euler({0, 0, -45}), at + Vec3{0, 0, 4}, 0},
        {"straight above", Quat{}, at + Vec3{0, 3, 0}, 0},
    };
    for (const Case& c : cases) {
        // The comparison does not wrap round, so a result of 359.99 would fail a case that expects
        // 0.
        EXPECT_NEAR(bearing(at, c.listener, c.source), c.degrees, 0.05f) << c.what;
    }
}

}  // namespace
}  // namespace hh::audio
