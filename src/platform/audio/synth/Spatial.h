// How a positioned sound is heard: loudness by distance and direction from the
// listener. Plain math, shared by every audio device.
#pragma once

#include "platform/core/Math.h"

namespace hh::audio {

enum class Rolloff {
    // Full volume up to minDistance, falling in a straight line to silence at
    // maxDistance. The default: a house's rooms stay distinct, and a voice two
    // rooms away is gone instead of lingering faintly.
    Linear,
    // minDistance / distance (full volume up to minDistance), silent from
    // maxDistance on: a more natural fall that stays audible further.
    Inverse,
};

struct Attenuation {
    Rolloff rolloff = Rolloff::Linear;
    float minDistance = 1.0f;   // scene units
    float maxDistance = 25.0f;  // scene units; above minDistance
};

// Gain in [0, 1] of a source `distance` scene units from the listener.
float distanceGain(const Attenuation& attenuation, float distance);

// Direction of `source` for a listener at `listener` turned by `orientation`,
// in degrees clockwise from straight ahead seen from above, in [0, 360):
// 90 is the listener's right, 270 the left. Height is ignored, so a pitched
// or rolled camera still hears left and right where the player expects; a
// source straight above or at the listener reads as 0.
float bearing(Vec3 listener, Quat orientation, Vec3 source);

}  // namespace hh::audio
