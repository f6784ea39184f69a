#include "app/autopilot/StunGun.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "app/autopilot/Geometry.h"
#include "app/autopilot/Pilot.h"
#include "game/enemies/Antagonist.h"
#include "game/enemies/HumanPa.h"
#include "game/state/VariblesGlobal.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneComponents.h"

namespace hh::autopilot {

namespace {

constexpr char kShoot[] = "IcoShoot";  // the HUD's button while the gun is in hand
constexpr char kGun[] = "Pistol";      // the held item
constexpr char kHintClose[] = "Canvas/infobox/CloseTip";
constexpr float kRange = 14.0f;        // farther, a miss is likely
constexpr float kBulletSpeed = 26.0f;  // 1300 N over one 0.02 s step on 1 kg
constexpr float kChest = 1.0f;         // over the feet: the middle of the body's trigger box
constexpr float kAimDegrees = 1.2f;
constexpr float kEyeOverFeet = 1.7f;
constexpr float kFetchWalk = 40.0f;  // metres the gun is fetched from, at most
constexpr float kLongestHunt = 40.0f;
constexpr float kWatchReach = 35.0f;  // one farther from the place does not count
constexpr float kGuardReach = 22.0f;  // the grandfather nearer the place counts even unseeing

// Scoped flag.
struct Flag {
    bool& flag;
    explicit Flag(bool& f) : flag(f) { flag = true; }
    ~Flag() { flag = false; }
};

}  // namespace

bool StunGun::armed() {
    const game::VariblesGlobal& v = p_.run.globals();
    return v.SelectObject == kGun && v.Ammo > 0 && v.PlayerHide == 0;
}

bool StunGun::inRange(Hunter h) {
    if (!h.awake() || h.holding()) return false;
    Camera* cam = p_.run.camera();
    PhysicsSystem* physics = p_.run.physics();
    if (!cam || !physics) return false;
    const Vec3 eye = cam->transform().position(), chest = h.at() + Vec3{0, kChest, 0};
    if (flatDistance(eye, chest) > kRange) return false;
    auto hit = physics->raycast(eye, (chest - eye).normalized(), distance(eye, chest) + 0.5f);
    return hit && hit->object && isAncestorOrSelf(h.body, hit->object);
}

bool StunGun::fireAt(Hunter h) {
    Run& run = p_.run;
    if (!armed() || !inRange(h)) return false;
    // Led by where it walks while the bullet flies.
    const NavAgent* agent = h.body->getComponent<NavAgent>();
    const Vec3 chest = h.at() + Vec3{0, kChest, 0};
    const float flight = distance(run.camera()->transform().position(), chest) / kBulletSpeed;
    p_.view.face(chest + (agent ? agent->velocity() : Vec3{}) * flight, kAimDegrees, true);
    if (!armed() || !inRange(h)) return false;
    const Transform& eye = run.camera()->transform();
    run.trace("  aimed %.2f degrees off\n",
              angleBetween(eye.forward(), (chest - eye.position()).normalized()));
    run.tell("fired the stun gun at %s, %.1f m away", Run::called(h.name()).c_str(),
             flatDistance(h.at(), run.feet()));
    // The hint box that came with the gun lies over the button.
    if (run.find(kHintClose)) run.press(kHintClose);
    const int before = run.globals().Ammo;
    run.press(kShoot);
    if (run.globals().Ammo == before) {
        run.trace("  (the shot did not go off)\n");
        return false;
    }
    ++run.counts().stunsFired;
    for (int i = run.framesFor(1.0f); i > 0; --i) {
        if (h.mind->State == game::Antagonist::kKnockedOut) return true;
        run.frame();
    }
    run.trace("  (missed)\n");
    return h.mind->State == game::Antagonist::kKnockedOut;
}

bool StunGun::takeUp() {
    Run& run = p_.run;
    if (run.globals().SelectObject == kGun) return true;
    GameObject* gun = p_.supplies.gunLying();
    if (!gun) return false;
    NavPath path = run.nav().findPath(run.feet(), tapAimPoint(*gun), {1.0f, 1.5f, 1.0f});
    if (!path.found || !path.complete || path.length > kFetchWalk) return false;
    run.trace("take up the stun gun\n");
    try {
        for (int attempt = 0; attempt < 3 && run.globals().SelectObject != kGun; ++attempt) {
            GameObject* g = p_.supplies.gunLying();
            if (!g) return false;
            p_.walker.walkToward(*g, 2.4f, "the stun gun");
            if (!p_.supplies.gunLying()) return false;
            p_.view.tap(*p_.supplies.gunLying(), "the stun gun");
            run.wait(0.2f);
        }
    } catch (const GaveUp& g) {
        run.trace("  (the stun gun: %s)\n", g.why.c_str());
    }
    return run.globals().SelectObject == kGun;
}

void StunGun::clearTheWay(const char* object) {
    Run& run = p_.run;
    if (!object || run.mode() == 0 || disarming_ || run.globals().Ammo < 1 || !p_.supplies.gunAssembled())
        return;
    GameObject* g = run.find(object);
    if (!g) return;
    // An old person awake who would see the body where the step goes: a
    // guard at his post, most likely.
    const Vec3 there = g->transform().position() + Vec3{0, 0.9015f, 0};
    // The one who would see the body there first; else the grandfather
    // near by, whose post the place lies by (his alarms call him to it, and
    // the gun keeps him down longest).
    Hunter target;
    int best = 0;
    for (const Hunter& h : p_.sight.hunters()) {
        if (h.dog || !h.awake() || h.holding() || distance(h.at(), there) > kWatchReach) continue;
        const int score =
            (p_.sight.couldSee(h, there, 360.0f) ? 2 : 0) +
            (dynamic_cast<game::HumanPa*>(h.mind) && distance(h.at(), there) < kGuardReach ? 1 : 0);
        if (score > best) {
            best = score;
            target = h;
        }
    }
    const bool any = best > 0;
    if (!any || !takeUp()) return;
    Flag flag(disarming_);
    GameObject* who = target.body;
    auto still = [&] {
        for (const Hunter& h : p_.sight.hunters())
            if (h.body == who && h.awake()) {
                target = h;
                return true;
            }
        return false;
    };
    const float until = run.time() + kLongestHunt;
    while (run.time() < until && armed() && still()) {
        if (fireAt(target)) break;
        auto spot = firingSpot(target);
        if (!spot) break;
        run.trace("after %s with the stun gun\n", target.name());
        try {
            if (!p_.walker.tryWalkTo(*spot, 0.5f, target.name(), 2)) break;
        } catch (const GaveUp&) {
            return;
        }
        if (still() && !inRange(target)) run.wait(0.3f);
    }
}

// A spot on the mesh that sees `h`'s chest from a few metres, with the
// shortest walk there.
std::optional<Vec3> StunGun::firingSpot(Hunter h) {
    Run& run = p_.run;
    NavWorld& world = run.nav();
    PhysicsSystem* physics = run.physics();
    if (!physics) return std::nullopt;
    const Vec3 chest = h.at() + Vec3{0, kChest, 0};
    std::optional<Vec3> best;
    float bestLength = std::numeric_limits<float>::max();
    for (float r : {6.0f, 9.0f})
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) * 22.5f * kDegToRad;
            auto spot =
                world.nearestPoint(h.at() + Vec3{std::sin(a) * r, 0, std::cos(a) * r}, {1.0f, 1.0f, 1.0f});
            if (!spot) continue;
            const Vec3 eye = *spot + Vec3{0, kEyeOverFeet, 0};
            auto hit = physics->raycast(eye, (chest - eye).normalized(), distance(eye, chest) + 0.5f);
            if (!hit || !hit->object || !isAncestorOrSelf(h.body, hit->object)) continue;
            NavPath path = world.findPath(run.feet(), *spot, {0.5f, 1.2f, 0.5f});
            if (!path.found || !path.complete || path.length >= bestLength) continue;
            bestLength = path.length;
            best = spot;
        }
    return best;
}

}  // namespace hh::autopilot
