#include "app/autopilot/Hiding.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autopilot/Geometry.h"
#include "app/autopilot/Pilot.h"
#include "game/enemies/Antagonist.h"
#include "game/state/VariblesGlobal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"

namespace hh::autopilot {

namespace {

constexpr char kShowMe[] = "icoShowMe";  // the button that leaves a cabinet
constexpr float kInFront = 1.0f;         // the tapping spot, in front of the door
constexpr float kRunSpeed = 4.0f;        // the player's, standing, without a drink
constexpr float kDrinkBonus = 2.0f;
// The sight flags stay up a second after the last sighting, and the tap
// takes a moment more: the lead the body needs on the one behind it.
constexpr float kLeadSeconds = 3.0f;
constexpr float kFarthestRun = 26.0f;  // metres of walk to a cabinet, at most
constexpr float kLongestHide = 60.0f;
constexpr float kShortestHide = 2.0f;

}  // namespace

bool Hiding::inCabinet() {
    if (p_.run.globals().PlayerHide == 0 || !p_.run.find(kShowMe)) return false;
    for (const Hunter& h : p_.sight.hunters())
        if (h.holding()) return false;
    return true;
}

const std::vector<Hiding::Cabinet>& Hiding::cabinets() {
    Scene& scene = p_.run.scene();
    if (allVersion_ != scene.structureVersion()) {
        all_.clear();
        NavWorld& world = p_.run.nav();
        scene.visit(
            [&](GameObject& g) {
                if (!g.getComponent("CameraHide")) return false;
                const Transform& t = g.transform();
                if (auto spot = world.nearestPoint(t.position() + t.forward() * kInFront, {0.6f, 1.0f, 0.6f}))
                    all_.push_back({g.ref(), *spot});
                return false;
            },
            true);
        allVersion_ = scene.structureVersion();
    }
    return all_;
}

std::optional<std::pair<Hiding::Cabinet, float>> Hiding::choose(Hunter from, float farthest, bool seen) {
    Run& run = p_.run;
    NavWorld& world = run.nav();
    const Vec3 feet = run.feet(), them = from.at();
    const float mySpeed = kRunSpeed + (run.globals().BankaEnergyTime > 2.0f ? kDrinkBonus : 0.0f);
    // Seen, the flags stay up a second after the last sighting: the lead
    // the body needs on the one behind it before the tap.
    const float lead = seen ? kLeadSeconds : 1.5f;
    std::optional<std::pair<Cabinet, float>> best;
    float bestTime = std::numeric_limits<float>::max();
    for (const Cabinet& c : cabinets()) {
        if (!c.door.get() || flatDistance(c.spot, feet) > farthest) continue;
        NavPath mine = world.findPath(feet, c.spot, {0.5f, 1.2f, 0.5f});
        if (!mine.found || !mine.complete || mine.length > farthest) continue;
        // Not past them.
        bool pastThem = std::any_of(mine.points.begin(), mine.points.end(),
                                    [&](Vec3 q) { return flatDistance(q, them) < 2.5f; });
        if (pastThem || flatDistance(c.spot, them) < 6.0f) continue;
        // Nor into another's view at the door, or past another on the way
        // (the dog watching the porch while the grandmother is run from).
        if (inAnothersWay(from, c.spot, mine)) continue;
        // A door on the way costs the time it takes to open it.
        int doors = 0;
        for (size_t k = 1; k < mine.points.size(); ++k)
            doors += static_cast<int>(p_.doors.closedOnTheWay(mine.points[k - 1], mine.points[k]).size());
        const float myTime = mine.length / mySpeed + 1.5f * static_cast<float>(doors);
        if (myTime >= bestTime) continue;
        // Clear of them all the way, and time at the door to turn to it,
        // wait for their sight flags to drop and tap.
        if (!p_.sight.outruns(from, mine, mySpeed, 2.5f, lead + 1.5f * static_cast<float>(doors))) continue;
        // Seen, only a cabinet that breaks the line of sight; not seen yet,
        // not one where they would see the body at the tap.
        const Vec3 body = c.spot + Vec3{0, 0.9015f, 0};
        if (seen ? p_.sight.couldSee(from, body, 360.0f)
                 : flatDistance(c.spot, them) < 10.0f && p_.sight.couldSee(from, body, 20.0f))
            continue;
        best = std::make_pair(c, mine.length);
        bestTime = myTime;
    }
    return best;
}

bool Hiding::inAnothersWay(Hunter from, Vec3 spot, const NavPath& way) {
    for (const Hunter& other : p_.sight.hunters()) {
        if (other.body == from.body || !other.awake()) continue;
        const Vec3 them = other.at();
        if (p_.sight.couldSee(other, spot + Vec3{0, 0.9015f, 0}, 25.0f)) return true;
        if (std::any_of(way.points.begin(), way.points.end(),
                        [&](Vec3 q) { return flatDistance(q, them) < 5.0f; }))
            return true;
    }
    return false;
}

bool Hiding::hideFrom(Hunter from) {
    auto pick = choose(from, kFarthestRun, true);
    if (!pick) return false;
    p_.run.trace(
        "run from %s for %s\n", from.name(),
        parentOf(pick->first.door.get()) ? parentOf(pick->first.door.get())->name().c_str() : "a cabinet");
    return runAndHide(from, pick->first);
}

bool Hiding::hideBefore(Hunter from) {
    auto pick = choose(from, 14.0f, false);
    if (!pick) return false;
    p_.run.trace(
        "hide from %s in %s\n", from.name(),
        parentOf(pick->first.door.get()) ? parentOf(pick->first.door.get())->name().c_str() : "a cabinet");
    return runAndHide(from, pick->first);
}

bool Hiding::hideAtHand(Hunter from) {
    constexpr float kAtHand = 4.0f;  // metres of walk
    Run& run = p_.run;
    if (p_.sight.anySees()) return false;
    NavWorld& world = run.nav();
    const Vec3 feet = run.feet();
    const Cabinet* best = nullptr;
    float bestLength = kAtHand;
    for (const Cabinet& c : cabinets()) {
        if (!c.door.get() || flatDistance(c.spot, feet) > kAtHand) continue;
        NavPath mine = world.findPath(feet, c.spot, {0.5f, 1.2f, 0.5f});
        if (!mine.found || !mine.complete || mine.length > bestLength) continue;
        if (p_.sight.couldSee(from, c.spot + Vec3{0, 0.9015f, 0}, 360.0f)) continue;
        bestLength = mine.length;
        best = &c;
    }
    if (!best) return false;
    const Cabinet cabinet = *best;
    run.trace("nowhere to run from %s: into %s at hand\n", from.name(),
              parentOf(cabinet.door.get()) ? parentOf(cabinet.door.get())->name().c_str() : "a cabinet");
    return runAndHide(from, cabinet);
}

bool Hiding::runAndHide(Hunter from, const Cabinet& cabinet) {
    Run& run = p_.run;
    // A door opened or something gone round on the way cuts a walk short:
    // on again from there.
    bool there = false;
    for (int attempt = 0; attempt < 4 && !there && !run.caught(); ++attempt) {
        NavPath path = run.nav().findPath(run.feet(), cabinet.spot, {0.5f, 1.2f, 0.5f});
        there = path.found && p_.walker.follow(path, cabinet.spot, 0.45f);
    }
    if (!there) {
        run.trace("  (not at the cabinet: the run there was cut short)\n");
        return false;
    }
    GameObject* door = cabinet.door.get();
    if (!door) return false;
    // Turned to the door first; nobody may see the player at the tap: wait
    // for the flags to drop, unless the one behind closes in first.
    p_.view.face(tapAimPoint(*door));
    for (int i = run.framesFor(3.0f); i > 0 && p_.sight.anySees(); --i) {
        if (run.caught() || flatDistance(from.at(), run.feet()) < 3.5f) {
            run.trace("  (%s closed in while it still saw the player)\n", from.name());
            return false;
        }
        run.fingers().setStick({0, 0});
        run.frame();
    }
    if (p_.sight.anySees() || !cabinet.door.get()) {
        const Hunter* by = p_.sight.seeing();
        run.trace("  (still seen at the cabinet, by %s)\n", by ? by->name() : "nobody awake");
        return false;
    }
    p_.view.tap(*door, "the cabinet");
    run.wait(0.2f);
    if (!inCabinet()) {
        run.trace("  (the cabinet did not take the player)\n");
        return false;
    }
    ++run.counts().hides;
    GameObject* cab = parentOf(cabinet.door.get());
    run.tell("hid from %s in %s", Run::called(from.name()).c_str(), cab ? cab->name().c_str() : "a cabinet");
    stayHidden();
    return true;
}

bool Hiding::safeToLeave(float hiddenFor) {
    if (hiddenFor < kShortestHide) return false;
    const Vec3 body = p_.run.player().transform().position(), feet = p_.run.feet();
    for (const Hunter& h : p_.sight.hunters()) {
        if (!h.awake()) continue;
        const float d = distance(h.at(), feet);
        if (d < (h.dog ? 13.0f : 8.0f)) return false;
        // Still coming here, or searching nearby.
        const int state = h.mind->State;
        if (state == game::Antagonist::kWalk && distance(h.target(p_), feet) < 4.0f) return false;
        if (state == game::Antagonist::kSearch && d < 12.0f) return false;
        if (p_.sight.couldSee(h, body, 30.0f)) return false;
    }
    return true;
}

void Hiding::stayHidden() {
    Run& run = p_.run;
    run.fingers().setStick({0, 0});
    p_.view.releaseLook();
    float t = 0;
    for (; t < kLongestHide && !safeToLeave(t); t += run.frameTime()) run.frame();
    run.trace("  (out of the cabinet after %.1f s)\n", t);
    run.press(kShowMe);
    run.wait(0.2f);
}

}  // namespace hh::autopilot
