// Small levels and a stepping helper shared by the navigation tests.
#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "platform/nav/NavWorld.h"

namespace hh::navtest {

constexpr float kFrame = 1.0f / 60.0f;

// A box by its corner extents, for levels laid out on paper.
inline NavBox boxFromTo(Vec3 lo, Vec3 hi, NavSurface surface, std::string name = "") {
    NavBox b;
    b.centre = (lo + hi) * 0.5f;
    b.size = hi - lo;
    b.surface = surface;
    b.name = std::move(name);
    return b;
}

// A floor slab whose top is at `top`.
inline NavBox floorSlab(float x0, float z0, float x1, float z1, float top = 0, std::string name = "floor") {
    return boxFromTo({x0, top - 0.2f, z0}, {x1, top, z1}, NavSurface::Walkable, std::move(name));
}

inline NavBox obstacle(Vec3 lo, Vec3 hi, std::string name = "obstacle") {
    return boxFromTo(lo, hi, NavSurface::Obstacle, std::move(name));
}

// A 20 x 20 m room with a 3 m wall across z = 0 from x = -10 to x = 6: the
// way from the south half to the north half runs through the 4 m gap at the
// east end.
inline NavBakeInput walledRoom() {
    NavBakeInput in;
    in.boxes.push_back(floorSlab(-10, -10, 10, 10));
    in.boxes.push_back(obstacle({-10, 0, -0.2f}, {6, 3, 0.2f}, "wall"));
    return in;
}

// Two storeys: the ground floor (20 x 10 m) and an upper floor at y = 3 over
// its east part, reached by a ramp along the south edge.
inline NavBakeInput twoStoreys() {
    NavBakeInput in;
    in.boxes.push_back(floorSlab(-10, 0, 10, 10, 0, "ground"));
    in.boxes.push_back(floorSlab(4, 0, 10, 10, 3, "upper"));
    // The ramp climbs 3 m over 7.5 m towards +x (about 22 degrees), from the
    // ground at x = -3.5 to the upper floor's edge at x = 4.
    NavBox ramp;
    float run = 7.5f, rise = 3.0f;
    float len = std::sqrt(run * run + rise * rise);
    float angle = std::atan2(rise, run) * kRadToDeg;
    ramp.size = {len, 0.2f, 2.0f};
    // Tilted about z so that its +x end is the high one.
    Quat q = Quat::angleAxis(angle, Vec3::forward());
    if ((q * Vec3::right()).y < 0) q = Quat::angleAxis(-angle, Vec3::forward());
    ramp.rotation = q;
    Vec3 topMid{4.0f - run * 0.5f, rise * 0.5f, 1.0f};
    ramp.centre = topMid - (q * Vec3::up()) * 0.1f;  // its top face runs through the slope's line
    ramp.name = "ramp";
    in.boxes.push_back(ramp);
    return in;
}

// Steps the world until `done` holds or `seconds` of game time have passed;
// returns the game time taken (or `seconds`).
inline float stepUntil(NavWorld& world, float seconds, const std::function<bool()>& done = {},
                       const std::function<void()>& eachFrame = {}) {
    float t = 0;
    while (t < seconds) {
        world.update(kFrame);
        t += kFrame;
        if (eachFrame) eachFrame();
        if (done && done()) break;
    }
    return t;
}

inline Vec3 positionOf(const NavWorld& world, NavAgentId id) {
    return world.agentState(id)->position;
}

inline float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace hh::navtest
