// Chapter 2 over the bridge. The ladder up to the ledge is mended with the
// hammer (the shed) and the nails (the boathouse, green key); the door across
// the ledge loses its power when the cable in the pump house is cut (through
// the shaft, with the wire cutters); then the bridge to the far bank.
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
    take(n::gm_KeyRed, "KeyRed"),
    use(n::DoorShed, kReach, opened),
    take(n::gm_screwdriver, "Screwdriver"),
    use(n::Shed_ShedSafe_SafeDoor, kSafeReach, opened),
    take(n::gm_KeyDark, "KeyDark"),
    // the dog kept busy while the gate is opened: the shed is out of its
    // sight where it patrols, the gate is not
    lure(n::Carcass, n::gm_meat, n::gm_knife),
    use(n::doorKeyDark, kReach, unlocked),
    // the nails in the boathouse
    take(n::gm_KeyGreen, "KeyGreen"),
    use(n::DoorBoathouse, kReach, opened),
    clear(n::Gvozdi, kReach),
    // the power cable in the pump house
    take(n::gm_kusachki, "Kusachki"),
    crawl(n::Shaft, "the shaft", kShaftMouth, kPumpRoom),
    clear(n::RedCabel, 2.0f),
    crawl(n::Shaft, "the shaft", kPumpRoom, kShaftMouth),
    // the ladder, mended with the hammer, and up it
    take(n::gm_molotok, "Molotok"),
    use(n::ladderBroken, kReach, gone),
    climb(n::ladderLong811u82),
    // through the door that has no power now, and over the bridge
    walkInto(n::Rock_BridgeEnd_FinishMost, escaped),
};

}  // namespace

const Plan kBridgePlan{"bridge",
                       "game2",
                       "final2",
                       kSteps,
                       "the bridge did not take the player out",
                       &game::VariblesGlobal::Achievement2,
                       "Achievement2",
                       "the walk to town",
                       chapter2::kWalkCamera,
                       "walked over the bridge, towards the town"};

}  // namespace hh::autopilot
