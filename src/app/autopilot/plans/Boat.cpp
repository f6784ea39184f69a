// Chapter 2 by boat. The boat at the jetty needs the paddle, which lies in
// the pump house behind the dark-key gate, crawled into through its
// ventilation shaft; assets/scenes/README.md has the chain.
#include "app/autopilot/Pilot.h"
#include "app/autopilot/plans/Chapter2.h"
#include "app/autopilot/plans/Plans.h"
#include "game/state/VariblesGlobal.h"

namespace hh::autopilot {

namespace {

namespace n = level::game2;
using namespace chapter2;

constexpr Step kSteps[] = {
    wait(kOpening),
    // the shed (red key), its safe (screwdriver): the dark key for the gate
    take(n::gm_KeyRed, "KeyRed"),
    use(n::DoorShed, kReach, opened),
    take(n::gm_screwdriver, "Screwdriver"),
    use(n::Shed_ShedSafe_SafeDoor, kSafeReach, opened),
    take(n::gm_KeyDark, "KeyDark"),
    // the dog kept busy while the gate is opened: the shed is out of its
    // sight where it patrols, the gate is not
    lure(n::Carcass, n::gm_meat, n::gm_knife),
    use(n::doorKeyDark, kReach, unlocked),
    // the paddle, through the shaft and back
    crawl(n::Shaft, "the shaft", kShaftMouth, kPumpRoom),
    take(n::gm_canoe_paddle, "canoePaddle"),
    crawl(n::Shaft, "the shaft", kPumpRoom, kShaftMouth),
    use(n::Canoe, kBoatReach, escaped),
};

}  // namespace

const Plan kBoatPlan{"boat",
                     "game2",
                     "final2",
                     kSteps,
                     "the boat did not sail",
                     &game::VariblesGlobal::Achievement3,
                     "Achievement3",
                     "the boat ride",
                     chapter2::kBoatRideCamera,
                     "rowed away down the river"};

}  // namespace hh::autopilot
