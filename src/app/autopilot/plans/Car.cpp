// Chapter 1 by car. The car in the garage needs both front wheels, the petrol
// and its key; assets/scenes/README.md has the chain of what opens what.
#include "app/autopilot/Pilot.h"
#include "app/autopilot/plans/Plans.h"
#include "assets/scenes/game.names.h"
#include "game/state/VariblesGlobal.h"

namespace hh::autopilot {

namespace {

namespace n = level::game;

// The end condition of the jerrycan's step: the petrol is judged by a number in the run's globals,
// where the wheels' steps wait for an object to be present. The unnamed second parameter is there
// for the signature an Until calls and is ignored, so Until{petrolIn} names no object.
bool petrolIn(Pilot& p, const char*) {
    // Any amount above 0 counts, so a car that holds 1 is as good as a full one.
    return p.run.globals().carBenzin > 0;
}

// Most things are tapped from within this; the car from a little farther.
constexpr float kReach = 2.5f, kCarReach = 2.6f;
// Handed whole to one unscrew step. The arrays are constexpr at namespace scope so that the
// constexpr table of steps can use them.
constexpr const char* kLidScrews[] = {n::Rooms_Krishka_Screw1, n::Rooms_Krishka_Screw2,
                                      n::Rooms_Krishka_Screw3, n::Rooms_Krishka_Screw4};
constexpr const char* kSideDoorScrews[] = {n::Rooms_Dver_Screw1, n::Rooms_Dver_Screw2, n::Rooms_Dver_Screw3,
                                           n::Rooms_Dver_Screw4};
// Entry i is the button named with the digit i, kKeypad[7] being Button7, so the order must be
// kept.
constexpr const char* kKeypad[] = {n::Keypad_Panel_Button0, n::Keypad_Panel_Button1, n::Keypad_Panel_Button2,
                                   n::Keypad_Panel_Button3, n::Keypad_Panel_Button4, n::Keypad_Panel_Button5,
                                   n::Keypad_Panel_Button6, n::Keypad_Panel_Button7, n::Keypad_Panel_Button8,
                                   n::Keypad_Panel_Button9};
// The cage's grate is crawled under along z, its low gap being the way in.
constexpr Vec3 kBeforeTheGrate{0, 0, -0.8f}, kInTheCage{0, 0, 0.9f};

// The order is the chain of needs, each find coming before the step that uses it. The wrench is
// taken twice because the wire cutters are taken between the lid and the side door. The crawl out
// of the cage is the crawl in with its two points swapped, and must come before the second wheel
// is carried to the car. A step without a told() leaves its telling to a neighbour, as the two
// boxes do to the barrel.
constexpr Step kSteps[] = {
    waitUntil(Until{holds::gone, n::PromoStart}, 30.0f).told("came to in the living room"),  // the opening
    take(n::gm_KeyRed, "KeyRed").told("found the red key"),
    use(n::DoorStore, kReach, opened).told("unlocked the storeroom with it"),
    take(n::gm_screwdriver, "Screwdriver").told("found a screwdriver"),
    use(n::Rooms_Safe_SafeDoor, 2.2f, opened).told("forced the safe open with the screwdriver"),
    take(n::gm_axe, "Axe").told("took the axe from the safe"),
    clear(n::BoxStairs2, kReach),
    clear(n::BoxStairs1, kReach),
    clear(n::BarrelStairs1, kReach).told("cut the boxes and the barrel off the stairs down"),
    take(n::gm_molotok, "Molotok").told("found a hammer"),
    use(n::WallBreak, kReach, gone).told("broke through the cracked wall"),
    take(n::gm_tabcode, "Code").told("found the tablet with the door code behind it"),
    typeCode(kKeypad),
    use(n::DoorStudy, kReach, opened).told("opened the study"),
    // The fuse box's lid, then the camera's cable, then the garage's side door.
    take(n::gm_wrench01, "wrench01").told("found a wrench"),
    unscrew(kLidScrews).told("unscrewed the fuse box's lid"),
    take(n::gm_kusachki, "Kusachki").told("found wire cutters"),
    clear(n::Rooms_RedCabel, 2.0f).told("cut the red cable: the garage's camera went dark"),
    take(n::gm_wrench01, "wrench01").told("took the wrench again"),
    unscrew(kSideDoorScrews).told("unscrewed the garage's side door"),
    wait(2.5f),
    carry(n::gm_jerrycan, "jerrycan", n::NormalCar1, kCarReach, Until{petrolIn})
        .told("filled the car with petrol"),
    carry(n::gm_wheel1, "wheel1", n::NormalCar1, kCarReach, present(n::NormalCar1_FrontLeftWheel))
        .told("put the first wheel on the car"),
    take(n::gm_KeyGreen, "KeyGreen").told("found the green key"),
    use(n::DoorChild, kReach, opened).told("unlocked the child's room"),
    take(n::gm_crowbar, "Crowbar").told("found a crowbar"),
    use(n::Grate, kReach, opened).told("prised the cage's grate up"),
    // The second wheel lies in the cage.
    crawl(n::Grate, "the grate", kBeforeTheGrate, kInTheCage).told("crawled under it into the cage"),
    take(n::gm_wheel2, "wheel2").told("found the second wheel there"),
    crawl(n::Grate, "the grate", kInTheCage, kBeforeTheGrate),
    carry(n::gm_wheel2, "wheel2", n::NormalCar1, kCarReach, present(n::NormalCar1_FrontRightWheel))
        .told("put the second wheel on the car"),
    take(n::gm_keycar, "keycar").told("found the car key"),
    use(n::NormalCar1, kCarReach, escaped),
};

}  // namespace

// The fields go by position. The two nulls stand where the bridge's plan names its closing walk
// and that walk's camera; the car has neither. The achievement is given twice, as a member pointer
// and as text, and the two must name the same field. The extern declaration in Plans.h gives this
// const external linkage; without it the table in Plans.cpp could not link to it.
const Plan kCarPlan{"car",
                    "game",
                    "final",
                    kSteps,
                    "the car did not drive off",
                    &game::VariblesGlobal::Achievement1,
                    "Achievement1",
                    nullptr,
                    nullptr,
                    "drove out of the garage and away"};

}  // namespace hh::autopilot
