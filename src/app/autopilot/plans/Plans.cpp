/*
 * Lists the three escape plans in one static table, viewed through plans().
 */
#include "app/autopilot/plans/Plans.h"

namespace hh::autopilot {

namespace {
const Plan* const kPlans[] = {&kCarPlan, &kBoatPlan, &kBridgePlan};
}

std::span<const Plan* const> plans() {
    return kPlans;
}

}  // namespace hh::autopilot
