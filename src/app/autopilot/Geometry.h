// Small measures on the ground plane and in the object tree, shared by the
// autopilot's pieces.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace hh::autopilot {

inline float wrapDegrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

inline float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// From `p` to the segment a-b, on the ground plane.
inline float flatDistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec2 ab{b.x - a.x, b.z - a.z}, ap{p.x - a.x, p.z - a.z};
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 1e-6f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(ap.x - ab.x * t, ap.y - ab.y * t);
}

inline GameObject* parentOf(const GameObject* g) {
    const Transform* p = g->transform().parent();
    return p ? &p->gameObject() : nullptr;
}

inline bool isAncestorOrSelf(const GameObject* a, const GameObject* b) {
    for (const Transform* t = b ? &b->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == a) return true;
    return false;
}

// How long the body has kept within `slack` of one spot.
struct StandStill {
    float slack;
    Vec3 spot;
    float seconds = 0;

    void restart(Vec3 at) {
        spot = at;
        seconds = 0;
    }
    // Another `dt` seconds, now at `at`; the seconds stood so far.
    float step(Vec3 at, float dt) {
        seconds += dt;
        if (flatDistance(at, spot) > slack) restart(at);
        return seconds;
    }
};

}  // namespace hh::autopilot
