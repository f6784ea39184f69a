// Chapter 1 by car. The car in the garage needs both front wheels, the petrol
// and its key; assets/scenes/README.md has the chain of what opens what.
#include "app/autopilot/Pilot.h"
#include "app/autopilot/plans/Plans.h"
#include "assets/scenes/game.names.h"
#include "game/state/VariblesGlobal.h"

namespace hh::autopilot {

namespace {

namespace n = level::game;

bool petrolIn(Pilot& p, const char*) {
    return p.run.globals().carBenzin > 0;
}

// Most things are tapped from within this; the car from a little farther.
constexpr float kReach = 2.5f, kCarReach = 2.6f;
constexpr const char* kLidScrews[] = {n::Rooms_Krishka_Screw1, n::Rooms_Krishka_Screw2,
                                      n::Rooms_Krishka_Screw3, n::Rooms_Krishka_Screw4};
constexpr const char* kSideDoorScrews[] = {n::Rooms_Dver_Screw1, n::Rooms_Dver_Screw2, n::Rooms_Dver_Screw3,
                                           n::Rooms_Dver_Screw4};
constexpr const char* kKeypad[] = {n::Keypad_Panel_Button0, n::Keypad_Panel_Button1, n::Keypad_Panel_Button2,
                                   n::Keypad_Panel_Button3, n::Keypad_Panel_Button4, n::Keypad_Panel_Button5,
                                   n::Keypad_Panel_Button6, n::Keypad_Panel_Button7, n::Keypad_Panel_Button8,
                                   n::Keypad_Panel_Button9};
// The cage's grate is crawled under along z, its low gap being the way in.
constexpr Vec3 kBeforeTheGrate{0, 0, -0.8f}, kInTheCage{0, 0, 0.9f};

constexpr Step kSteps[] = {
    wait(4.0f),  // the opening walk
    take(n::gm_KeyRed, "KeyRed"),
    use(n::DoorStore, kReach, opened),
    take(n::gm_screwdriver, "Screwdriver"),
    use(n::Rooms_Safe_SafeDoor, 2.2f, opened),
    take(n::gm_axe, "Axe"),
    clear(n::BoxStairs2, kReach),
    clear(n::BoxStairs1, kReach),
    clear(n::BarrelStairs1, kReach),
    take(n::gm_molotok, "Molotok"),
    use(n::WallBreak, kReach, gone),
    take(n::gm_tabcode, "Code"),
    typeCode(kKeypad),
    use(n::DoorStudy, kReach, opened),
    // The fuse box's lid, then the camera's cable, then the garage's side door.
    take(n::gm_wrench01, "wrench01"),
    unscrew(kLidScrews),
    take(n::gm_kusachki, "Kusachki"),
    clear(n::Rooms_RedCabel, 2.0f),
    take(n::gm_wrench01, "wrench01"),
    unscrew(kSideDoorScrews),
    wait(2.5f),
    carry(n::gm_jerrycan, "jerrycan", n::NormalCar1, kCarReach, Until{petrolIn}),
    carry(n::gm_wheel1, "wheel1", n::NormalCar1, kCarReach, present(n::NormalCar1_FrontLeftWheel)),
    take(n::gm_KeyGreen, "KeyGreen"),
    use(n::DoorChild, kReach, opened),
    take(n::gm_crowbar, "Crowbar"),
    use(n::Grate, kReach, opened),
    // The second wheel lies in the cage.
    crawl(n::Grate, "the grate", kBeforeTheGrate, kInTheCage),
    take(n::gm_wheel2, "wheel2"),
    crawl(n::Grate, "the grate", kInTheCage, kBeforeTheGrate),
    carry(n::gm_wheel2, "wheel2", n::NormalCar1, kCarReach, present(n::NormalCar1_FrontRightWheel)),
    take(n::gm_keycar, "keycar"),
    use(n::NormalCar1, kCarReach, escaped),
};

}  // namespace

const Plan kCarPlan{
    "car",         "game", "final", kSteps, "the car did not drive off", &game::VariblesGlobal::Achievement1,
    "Achievement1"};

}  // namespace hh::autopilot
