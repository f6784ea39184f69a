// The plans, one per escape; plans() lists them (Plans.cpp).
#pragma once

#include "app/autopilot/Plan.h"

namespace hh::autopilot {

extern const Plan kCarPlan;  // chapter 1 by car

}  // namespace hh::autopilot
