#include "app/autopilot/Steps.h"

#include <functional>
#include <string>

#include "app/autopilot/Pilot.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/Door.h"
#include "platform/core/GameObject.h"

namespace hh::autopilot {

namespace {

constexpr int kTakeAttempts = 6;
constexpr int kUseAttempts = 6;
constexpr int kCarryAttempts = 5;
constexpr float kTakeReach = 2.4f;
constexpr float kScrewReach = 1.6f;  // screws are small: tapped from close by
constexpr float kKeypadReach = 1.4f;
constexpr float kLadderReach = 1.6f;   // the ladder is tapped from its foot
constexpr float kClimbSeconds = 6.0f;  // the climbing view takes 4
constexpr float kAboveLadder = 3.0f;   // the ladder climbs no more from this height
constexpr char kClimbingView[] = "CameraLaddern";
constexpr char kCrouch[] = "IcoDown", kStandUp[] = "IcoUp";  // the HUD's buttons
constexpr float kLineUp = 0.7f, kLinedUp = 0.08f;            // before a crawl

bool holding(Pilot& p, const std::string& item) {
    return p.run.globals().SelectObject == item;
}

// Taps the ground model `object` until the hand holds `item`; a tap that
// missed is made again from another spot.
void pickUp(Pilot& p, const std::string& object, const std::string& item) {
    p.walker.forgetMisses();
    for (int attempt = 0; attempt < kTakeAttempts; ++attempt) {
        if (holding(p, item)) {
            p.tool = {object, item};
            return;
        }
        GameObject& g = p.run.need(object);
        p.walker.walkToward(g, kTakeReach, object);
        // Someone after the player: answered first, and the try is not lost.
        if (p.threats.settle()) {
            --attempt;
            continue;
        }
        if (p.view.tap(g, object))
            p.run.wait(0.1f);
        else
            p.walker.missedFrom(p.run.feet());
        if (holding(p, item)) {
            p.run.trace("picked up %s\n", item.c_str());
            p.tool = {object, item};
            p.doors.forgetLocks();
            return;
        }
        p.walker.nudge();
    }
    throw GaveUp{"could not pick up " + item};
}

// Taps `target` until `done` holds. The plan's tool is taken again first
// when the hand lost it: a catch empties the hand, and an item taken out of
// the way replaces it.
void tapUntil(Pilot& p, const std::string& target, float reach, const std::function<bool()>& done) {
    p.walker.forgetMisses();
    for (int attempt = 0; attempt < kUseAttempts; ++attempt) {
        if (!p.tool.item.empty() && !holding(p, p.tool.item)) {
            // Put down for the stun gun, or dropped in a catch; a door that
            // only wanted its code opens without it.
            try {
                pickUp(p, p.tool.object, p.tool.item);
            } catch (const GaveUp& g) {
                p.run.trace("  (%s)\n", g.why.c_str());
            }
        }
        GameObject& g = p.run.need(target);
        p.walker.walkToward(g, reach, target);
        if (p.threats.settle()) {
            --attempt;
            continue;
        }
        if (!p.view.tap(g, target)) p.walker.missedFrom(p.run.feet());
        p.run.wait(0.3f);
        if (done()) return;
        p.walker.nudge();
    }
    throw GaveUp{"tapping " + target + " did nothing"};
}

void clearOne(Pilot& p, const char* target, float reach) {
    if (p.run.find(target)) tapUntil(p, target, reach, [&] { return holds::gone(p, target); });
}

bool holdsFor(Pilot& p, const Step& s) {
    return s.until.holds(p, s.until.subject ? s.until.subject : s.object);
}

bool keypadOpen(Pilot& p) {
    return p.run.globals().CODEnumberGenerateOpen == "OPEN";
}

}  // namespace

namespace verbs {

void take(Pilot& p, const Step& s) {
    pickUp(p, s.object, s.item);
}

void use(Pilot& p, const Step& s) {
    tapUntil(p, s.object, s.reach, [&] { return holdsFor(p, s); });
}

void clear(Pilot& p, const Step& s) {
    clearOne(p, s.object, s.reach);
}

void unscrew(Pilot& p, const Step& s) {
    for (const char* screw : s.group) clearOne(p, screw, kScrewReach);
}

// The keypad keeps the last four keys typed: a key that did not take is typed
// again, and a wrong run is simply typed over.
void typeCode(Pilot& p, const Step& s) {
    const game::VariblesGlobal& v = p.run.globals();
    const std::string code = v.CODEnumberGenerate;
    for (int round = 0; round < 3 && !keypadOpen(p); ++round)
        for (char digit : code) {
            size_t key = static_cast<size_t>(digit - '0');
            if (digit < '0' || key >= s.group.size())
                throw GaveUp{"the code " + code + " has a key the keypad lacks"};
            GameObject& b = p.run.need(s.group[key]);
            for (int attempt = 0; attempt < 4; ++attempt) {
                std::string before = v.CODEnumber;
                p.walker.walkToward(b, kKeypadReach, "the keypad");
                p.view.tap(b, std::string("keypad ") + digit);
                if (v.CODEnumber != before || keypadOpen(p)) break;
                p.walker.nudge();
            }
        }
    if (!keypadOpen(p)) throw GaveUp{"the keypad did not take the code " + code};
    p.run.tell("typed the code %s on the keypad", code.c_str());
}

void carry(Pilot& p, const Step& s) {
    for (int attempt = 0; attempt < kCarryAttempts && !holdsFor(p, s); ++attempt) {
        pickUp(p, s.object, s.item);
        tapUntil(p, s.target, s.reach, [&] { return holdsFor(p, s) || p.run.caught(); });
    }
    if (!holdsFor(p, s)) throw GaveUp{std::string("could not bring ") + s.item + " to " + s.target};
}

void crawl(Pilot& p, const Step& s) {
    const Vec3 at = p.run.need(s.object).transform().position();
    p.walker.walkTo(at + s.from, 0.25f, s.label);
    // Lined up on the way in first: from a start a little off its middle,
    // the body scrapes the edge of a narrow mouth and sticks there.
    const Vec3 in = Vec3{s.to.x - s.from.x, 0, s.to.z - s.from.z}.normalized();
    p.walker.walkStraight(at + s.from - in * kLineUp, 1.0f, kLinedUp);
    p.walker.walkStraight(at + s.from, 1.0f, kLinedUp);
    p.run.press(kCrouch);
    if (!p.walker.walkStraight(at + s.to)) throw GaveUp{std::string("could not get through ") + s.label};
    p.run.press(kStandUp);
    p.run.wait(0.3f);
}

// The climbing view lifts the player for four seconds while nothing is
// touched, then puts them at the top.
void climb(Pilot& p, const Step& s) {
    p.walker.forgetMisses();
    for (int attempt = 0; attempt < kUseAttempts; ++attempt) {
        GameObject& ladder = p.run.need(s.object);
        p.walker.walkToward(ladder, kLadderReach, s.object);
        if (p.view.tap(ladder, s.object)) {
            // The view comes a frame after the tap, and lifts for four seconds.
            p.run.wait(0.2f);
            for (float t = 0; t < kClimbSeconds && p.run.find(kClimbingView); t += p.run.frameTime())
                p.run.frame();
            if (p.run.player().transform().position().y > kAboveLadder) {
                p.run.tell("climbed the ladder");
                return;
            }
        } else {
            p.walker.missedFrom(p.run.feet());
        }
        p.walker.nudge();
    }
    throw GaveUp{std::string("could not climb ") + s.object};
}

void walkInto(Pilot& p, const Step& s) {
    p.walker.walkTo(p.run.need(s.object).transform().position(), 0.4f, s.object);
    p.run.wait(0.5f);
    if (!holdsFor(p, s)) throw GaveUp{std::string("walking into ") + s.object + " did nothing"};
}

void wait(Pilot& p, const Step& s) {
    p.run.wait(s.seconds);
}

void waitUntil(Pilot& p, const Step& s) {
    p.run.fingers().setStick({0, 0});
    for (int i = p.run.framesFor(s.seconds); i > 0 && !holdsFor(p, s); --i) p.run.frame();
}

}  // namespace verbs

namespace holds {

bool opened(Pilot& p, const char* door) {
    return Doors::isOpen(p.run.need(door));
}
bool unlocked(Pilot& p, const char* door) {
    const game::Door* d = p.run.need(door).getComponent<game::Door>();
    return d && !d->Lock;
}
bool gone(Pilot& p, const char* object) {
    return p.run.find(object) == nullptr;
}
bool present(Pilot& p, const char* object) {
    return p.run.find(object) != nullptr;
}
bool escaped(Pilot& p, const char*) {
    return p.run.finished();
}

}  // namespace holds

}  // namespace hh::autopilot
