// What a plan is written in: a plan is a table of steps, one row each, and a
// row is a verb (a small function below) with what it works on. A step that
// taps until something holds names the test as an Until.
//
//     take(n::gm_KeyRed, "KeyRed"),
//     use(n::DoorStore, 2.5f, opened),
//
// takes the red key, then taps the storeroom's door with it from within 2.5
// until the door is open. Every step walks where it has to and deals with
// doors, obstacles and antagonists on the way; a step that cannot be done
// ends the run with the reason.
#pragma once

#include <span>

#include "platform/core/Math.h"

namespace hh::autopilot {

struct Pilot;
struct Step;

// A test of the game about `subject` (the step's object when none is given).
struct Until {
    bool (*holds)(Pilot& pilot, const char* subject) = nullptr;
    const char* subject = nullptr;
};

struct Step {
    void (*act)(Pilot& pilot, const Step& step) = nullptr;
    const char* object = nullptr;  // what it goes to: an item to take, a thing to tap, a grate to crawl under
    const char* item = nullptr;    // the held item a take gives (the game state's `SelectObject`)
    const char* target = nullptr;  // what a carried item is used on
    const char* label = nullptr;   // how a crawl names where it goes
    float reach = 0;               // how near it taps from, scene units
    float seconds = 0;             // how long a wait lasts
    Until until{};                 // what ends a use or a carry
    std::span<const char* const> group{};  // the screws to take out; the keypad's buttons, by digit
    Vec3 from{}, to{};                     // where a crawl starts and ends, from its object
    // The story's line once the step is done ("opened the storeroom"); a
    // take without one tells what it found by the item's name.
    const char* story = nullptr;

    constexpr Step told(const char* line) const {
        Step s = *this;
        s.story = line;
        return s;
    }
};

// The verbs.
namespace verbs {
void take(Pilot& pilot, const Step& step);
void use(Pilot& pilot, const Step& step);
void clear(Pilot& pilot, const Step& step);
void unscrew(Pilot& pilot, const Step& step);
void typeCode(Pilot& pilot, const Step& step);
void carry(Pilot& pilot, const Step& step);
void crawl(Pilot& pilot, const Step& step);
void climb(Pilot& pilot, const Step& step);
void walkInto(Pilot& pilot, const Step& step);
void wait(Pilot& pilot, const Step& step);
void waitUntil(Pilot& pilot, const Step& step);
}  // namespace verbs

// Picks up the ground model `object` until the hand holds `item`.
constexpr Step take(const char* object, const char* item) {
    return {.act = verbs::take, .object = object, .item = item};
}
// Taps `target` with the tool last taken, from within `reach`, until `until`
// holds; the tool is taken again first when the hand lost it.
constexpr Step use(const char* target, float reach, Until until) {
    return {.act = verbs::use, .object = target, .reach = reach, .until = until};
}
// Taps `target` with the tool last taken until it is gone; nothing when it is
// gone already.
constexpr Step clear(const char* target, float reach) {
    return {.act = verbs::clear, .object = target, .reach = reach};
}
// Takes out each screw in turn (with the tool last taken).
constexpr Step unscrew(std::span<const char* const> screws) {
    return {.act = verbs::unscrew, .group = screws};
}
// Types the code the note gives on the keypad whose buttons are `buttons`,
// indexed by digit, until it opens.
constexpr Step typeCode(std::span<const char* const> buttons) {
    return {.act = verbs::typeCode, .group = buttons};
}
// Takes `object` and uses it on `target` until `until` holds, taking it again
// when the hand lost it on the way (caught, or another item taken along).
constexpr Step carry(const char* object, const char* item, const char* target, float reach, Until until) {
    return {.act = verbs::carry,
            .object = object,
            .item = item,
            .target = target,
            .reach = reach,
            .until = until};
}
// Crouched under `object` (too low to walk under upright), straight from
// `from` to `to`, both from the object's position.
constexpr Step crawl(const char* object, const char* label, Vec3 from, Vec3 to) {
    return {.act = verbs::crawl, .object = object, .label = label, .from = from, .to = to};
}
// Up the ladder `object`: tapped from its foot until the climbing view has
// put the player on top.
constexpr Step climb(const char* object) {
    return {.act = verbs::climb, .object = object};
}
// Walks into the trigger volume `object` (the far end of the bridge) until
// `until` holds.
constexpr Step walkInto(const char* object, Until until) {
    return {.act = verbs::walkInto, .object = object, .until = until};
}
// Stands still.
constexpr Step wait(float seconds) {
    return {.act = verbs::wait, .seconds = seconds};
}
// Stands still until `until` holds (an opening played out), `seconds` at
// most.
constexpr Step waitUntil(Until until, float seconds) {
    return {.act = verbs::waitUntil, .seconds = seconds, .until = until};
}

// What ends a use.
namespace holds {
bool opened(Pilot& pilot, const char* door);    // a door, the safe's door, the grate
bool unlocked(Pilot& pilot, const char* door);  // a door with a key, whether open or not
bool gone(Pilot& pilot, const char* object);
bool present(Pilot& pilot, const char* object);
bool escaped(Pilot& pilot, const char*);  // the closing scene came
}  // namespace holds
inline constexpr Until opened{holds::opened};
inline constexpr Until unlocked{holds::unlocked};
inline constexpr Until gone{holds::gone};
inline constexpr Until escaped{holds::escaped};
constexpr Until present(const char* object) {
    return {holds::present, object};
}

}  // namespace hh::autopilot
