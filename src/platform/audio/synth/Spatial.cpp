/*
 * Stateless math: one function turns distance into gain, the other flattens the offset and the
 * listener's axes to the ground plane before measuring an angle.
 */
#include "platform/audio/synth/Spatial.h"

#include <algorithm>
#include <cmath>

namespace hh::audio {

float distanceGain(const Attenuation& a, float distance) {
    float lo = std::max(0.0f, a.minDistance);
    float hi = std::max(lo + 1e-3f, a.maxDistance);
    if (!(distance > lo)) return 1.0f;  // also catches NaN
    if (distance >= hi) return 0.0f;
    if (a.rolloff == Rolloff::Linear) return 1.0f - (distance - lo) / (hi - lo);
    return lo > 0 ? lo / distance : 0.0f;
}

float bearing(Vec3 listener, Quat orientation, Vec3 source) {
    Vec3 d = source - listener;
    d.y = 0;
    if (d.lengthSquared() < 1e-10f) return 0.0f;
    // Ahead comes from the right axis because pitch leaves that level; looking straight down, the
    // forward axis would flatten to nothing.
    Vec3 right = orientation * Vec3::right();
    right.y = 0;
    Vec3 forward;
    if (right.lengthSquared() > 1e-6f) {
        right = right.normalized();
        forward = cross(right, Vec3::up());
    } else {  // rolled on its side: the view direction still says where ahead is
        forward = orientation * Vec3::forward();
        forward.y = 0;
        forward = forward.normalized();
        right = cross(Vec3::up(), forward);
    }
    float deg = std::atan2(dot(d, right), dot(d, forward)) * kRadToDeg;
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must wrap to 0.
    return deg >= 360.0f ? 0.0f : deg;
}

}  // namespace hh::audio
