// The plans, one per escape; plans() lists them (Plans.cpp).
#pragma once

#include "app/autopilot/Plan.h"

namespace hh::autopilot {

extern const Plan kCarPlan;     // chapter 1 by car
extern const Plan kBoatPlan;    // chapter 2 by boat
extern const Plan kBridgePlan;  // chapter 2 over the bridge

}  // namespace hh::autopilot
