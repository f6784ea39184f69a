// The two-storey house of the navigation benchmarks: a 40 x 40 m ground
// floor cut into a 4 x 4 grid of 10 m rooms by 3 m walls with a 2 m doorway
// in the middle of each room edge, 8 pillars, an upper floor over the east
// half and a flight of 16 stairs up to it.
#pragma once

#include "platform/nav/NavWorld.h"

namespace hh::navbench {

inline NavBox solid(Vec3 lo, Vec3 hi, NavSurface surface) {
    NavBox b;
    b.centre = (lo + hi) * 0.5f;
    b.size = hi - lo;
    b.surface = surface;
    return b;
}

inline NavBakeInput houseLevel() {
    constexpr float kWall = 3.0f, kHalf = 0.1f;
    NavBakeInput in;
    auto wall = [&](Vec3 lo, Vec3 hi) { in.boxes.push_back(solid(lo, hi, NavSurface::Obstacle)); };
    in.boxes.push_back(solid({-20, -0.2f, -20}, {20, 0, 20}, NavSurface::Walkable));

    wall({-20 - kHalf, 0, 20 - kHalf}, {20 + kHalf, kWall, 20 + kHalf});
    wall({-20 - kHalf, 0, -20 - kHalf}, {20 + kHalf, kWall, -20 + kHalf});
    wall({20 - kHalf, 0, -20}, {20 + kHalf, kWall, 20});
    wall({-20 - kHalf, 0, -20}, {-20 + kHalf, kWall, 20});
    // Three lines each way, each of four room edges with a doorway: 48 segments.
    for (float line : {-10.0f, 0.0f, 10.0f}) {
        for (float edge = -20; edge < 20; edge += 10) {
            float mid = edge + 5;
            for (auto [a, b] : {std::pair{edge, mid - 1}, std::pair{mid + 1, edge + 10}}) {
                wall({line - kHalf, 0, a}, {line + kHalf, kWall, b});
                wall({a, 0, line - kHalf}, {b, kWall, line + kHalf});
            }
        }
    }
    for (float x : {-15.0f, -5.0f, 5.0f, 15.0f}) {
        float z = (x == -15.0f || x == 15.0f) ? 15.0f : 5.0f;
        for (float s : {-1.0f, 1.0f}) wall({x - 0.5f, 0, s * z - 0.5f}, {x + 0.5f, kWall, s * z + 0.5f});
    }

    // The upper floor rests on the walls of the east half.
    in.boxes.push_back(solid({-kHalf, kWall, -20}, {20, kWall + 0.2f, 20}, NavSurface::Walkable));
    // Stairs in the room west of it, climbing east to the upper floor's edge.
    constexpr int kSteps = 16;
    for (int i = 0; i < kSteps; ++i) {
        float x1 = -kHalf - 0.3f * (kSteps - 1 - i);
        in.boxes.push_back(solid({x1 - 0.3f, 0, 7.7f}, {x1, 0.2f * (i + 1), 9.7f}, NavSurface::Walkable));
    }
    return in;
}

}  // namespace hh::navbench
