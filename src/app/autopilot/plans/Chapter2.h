// What the boat's and the bridge's plans share: how near they tap, where the
// shaft is crawled through, and the names of the closing scene's finales.
#pragma once

#include "app/autopilot/Meat.h"
#include "app/autopilot/Steps.h"
#include "assets/scenes/game2.names.h"

namespace hh::autopilot::chapter2 {

// In "final2", only the finale of the way taken keeps its camera.
inline constexpr char kBoatRideCamera[] = "CameraCanoe";
inline constexpr char kWalkCamera[] = "CameraWalk";

constexpr float kOpening = 17.5f;  // the opening flight, the antagonists frozen
constexpr float kReach = 2.5f, kSafeReach = 2.2f, kBoatReach = 2.6f;
// The shaft is crawled along x, from before its open end into the pump room,
// both from the middle of its zone.
constexpr Vec3 kShaftMouth{-5.4f, -0.6f, 0}, kPumpRoom{5.2f, -0.6f, 0};

}  // namespace hh::autopilot::chapter2
