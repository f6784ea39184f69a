#include "app/autopilot/Hiding.h"

#include <algorithm>
#include <cmath>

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
constexpr float kLeadSeconds = 2.2f;
constexpr float kFarthestRun = 26.0f;  // metres of walk to a cabinet, at most
constexpr float kLongestHide = 60.0f;
constexpr float kShortestHide = 2.0f;

float speedOf(const Hunter& h) {
    const NavAgent* a = h.body->getComponent<NavAgent>();
    return a ? std::max(a->speed(), 0.5f) : 3.0f;
}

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

std::optional<std::pair<Hiding::Cabinet, float>> Hiding::choose(Hunter from, float farthest, float margin) {
    Run& run = p_.run;
    NavWorld& world = run.nav();
    const Vec3 feet = run.feet(), them = from.at();
    const float mySpeed = kRunSpeed + (run.globals().BankaEnergyTime > 2.0f ? kDrinkBonus : 0.0f);
    const float theirSpeed = speedOf(from);
    std::optional<std::pair<Cabinet, float>> best;
    for (const Cabinet& c : cabinets()) {
        if (!c.door.get() || flatDistance(c.spot, feet) > farthest) continue;
        NavPath mine = world.findPath(feet, c.spot, {0.5f, 1.2f, 0.5f});
        if (!mine.found || !mine.complete || mine.length > farthest) continue;
        if (best && mine.length >= best->second) continue;
        // Where the body stands to tap, they would see it at once.
        if (flatDistance(c.spot, them) < 8.0f) continue;
        // Not past them, and there well before them.
        bool pastThem = std::any_of(mine.points.begin(), mine.points.end(),
                                    [&](Vec3 q) { return flatDistance(q, them) < 2.5f; });
        if (pastThem) continue;
        NavPath theirs = world.findPath(them, c.spot, {0.5f, 1.2f, 0.5f});
        const float theirLength = theirs.found ? theirs.length : flatDistance(them, c.spot);
        if (mine.length / mySpeed + margin > theirLength / theirSpeed) continue;
        best = std::make_pair(c, mine.length);
    }
    return best;
}

bool Hiding::hideFrom(Hunter from) {
    auto pick = choose(from, kFarthestRun, kLeadSeconds);
    if (!pick) return false;
    p_.run.say("run from %s for %s\n", from.name(), parentOf(pick->first.door.get())
                                                            ? parentOf(pick->first.door.get())->name().c_str()
                                                            : "a cabinet");
    return runAndHide(from, pick->first);
}

bool Hiding::hideBefore(Hunter from) {
    auto pick = choose(from, 12.0f, kLeadSeconds);
    if (!pick) return false;
    p_.run.say("hide from %s in %s\n", from.name(),
               parentOf(pick->first.door.get()) ? parentOf(pick->first.door.get())->name().c_str() : "a cabinet");
    return runAndHide(from, pick->first);
}

bool Hiding::runAndHide(Hunter from, const Cabinet& cabinet) {
    Run& run = p_.run;
    NavPath path = run.nav().findPath(run.feet(), cabinet.spot, {0.5f, 1.2f, 0.5f});
    if (!p_.walker.follow(path, cabinet.spot, 0.45f)) return false;
    GameObject* door = cabinet.door.get();
    if (!door) return false;
    // Turned to the door first; nobody may see the player at the tap: wait
    // for the flags to drop, unless the one behind closes in first.
    p_.view.face(tapAimPoint(*door));
    for (int i = run.framesFor(3.0f); i > 0 && p_.sight.anySees(); --i) {
        if (run.caught() || flatDistance(from.at(), run.feet()) < 3.5f) return false;
        run.fingers().setStick({0, 0});
        run.frame();
    }
    if (p_.sight.anySees() || !cabinet.door.get()) return false;
    p_.view.tap(*door, "the cabinet");
    run.wait(0.2f);
    if (!inCabinet()) return false;
    ++run.counts().hides;
    run.say("hidden\n");
    stayHidden();
    return true;
}

bool Hiding::safeToLeave(float hiddenFor) {
    if (hiddenFor < kShortestHide) return false;
    const Vec3 body = p_.run.player().transform().position(), feet = p_.run.feet();
    for (const Hunter& h : p_.sight.hunters()) {
        if (!h.awake()) continue;
        const float d = flatDistance(h.at(), feet);
        if (d < (h.dog ? 13.0f : 8.0f)) return false;
        // Still coming here, or searching nearby.
        const int state = h.mind->State;
        if (state == game::Antagonist::kWalk && flatDistance(h.target(p_), feet) < 4.0f) return false;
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
