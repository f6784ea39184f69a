#include "app/autopilot/Walker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autopilot/Geometry.h"
#include "app/autopilot/Pilot.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneComponents.h"

namespace hh::autopilot {

namespace {
constexpr int kMaxCatches = 40;  // past this, a catch costs a try again
constexpr float kCornerPassed = 0.25f;
}  // namespace

void Walker::walkTo(Vec3 target, float reach, const std::string& label) {
    if (!tryWalkTo(target, reach, label, 16)) throw GaveUp{"could not get to " + label};
}

bool Walker::tryWalkTo(Vec3 target, float reach, const std::string& label, int attempts) {
    Run& run = p_.run;
    run.trace("walk to %s\n", label.c_str());
    p_.obstacles.newWalk();
    NavWorld& world = run.nav();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Snapped near its own height first, so that a target in the cellar
        // is not taken for the floor above it.
        NavPath path = world.findPath(run.feet(), target, {2.0f, 1.2f, 2.0f});
        if (!path.found) path = world.findPath(run.feet(), target, {2.0f, 3.0f, 2.0f});
        if (!path.found) throw GaveUp{"no path to " + label};
        if (backOnMesh(path)) continue;
        if (run.verbose()) {
            Vec3 f = run.feet();
            run.trace("  (path of %zu corners, complete %d, from %.2f %.2f %.2f:", path.points.size(),
                      path.complete, f.x, f.y, f.z);
            for (auto& c : path.points) run.trace(" %.1f,%.1f,%.1f", c.x, c.y, c.z);
            run.trace(")\n");
        }
        if (follow(path, target, reach)) return true;
        // A catch costs no try: the walk starts again from the spawn point.
        if (run.caught() && run.counts().catches < kMaxCatches) --attempt;
    }
    return false;
}

// The nearest point of the mesh alone may lie behind a wall (the yard outside
// for a box piled against the inside of the wall).
void Walker::walkToward(GameObject& g, float reach, const std::string& label) {
    // The spot is chosen again after a few tries: a door opened on the way
    // may have swung its leaf onto it.
    for (int round = 0; round < 4; ++round) {
        std::optional<Vec3> spot = tapSpot(g, reach);
        if (!spot) return walkTo(tapAimPoint(g), reach, label);
        if (tryWalkTo(*spot, 0.3f, label, 4)) return;
    }
    throw GaveUp{"could not get to " + label};
}

std::optional<Vec3> Walker::tapSpot(GameObject& g, float reach) {
    Run& run = p_.run;
    NavWorld& world = run.nav();
    PhysicsSystem* physics = run.physics();
    if (!physics) throw GaveUp{"no navigation mesh"};
    const Vec3 aim = tapAimPoint(g), from = run.feet();
    Camera* cam = run.camera();
    const float eyeHeight = cam ? cam->transform().position().y - from.y : 1.6f;
    std::optional<Vec3> best;
    float bestLength = std::numeric_limits<float>::max();
    for (float r : {0.8f, 1.2f, 1.6f, 2.0f, 2.4f}) {
        if (r > reach) break;
        for (int i = 0; i < 16; ++i) {
            float a = static_cast<float>(i) * 22.5f * kDegToRad;
            auto spot =
                world.nearestPoint(aim + Vec3{std::sin(a) * r, -0.5f, std::cos(a) * r}, {0.25f, 1.6f, 0.25f});
            if (!spot || flatDistance(*spot, aim) > reach || std::abs(spot->y + eyeHeight - aim.y) > 2.2f)
                continue;
            if (!roomAt(*spot)) continue;
            // Not again from where a touch already missed it.
            if (std::any_of(missedFrom_.begin(), missedFrom_.end(),
                            [&](Vec3 m) { return flatDistance(m, *spot) < 0.6f; }))
                continue;
            Vec3 eye = *spot + Vec3{0, eyeHeight, 0};
            Vec3 toAim = aim - eye;
            auto seen = physics->raycast(eye, toAim, toAim.length() + 0.3f);
            if (!seen || !isAncestorOrSelf(&g, seen->object)) continue;
            NavPath path = world.findPath(from, *spot, {0.3f, 1.0f, 0.3f});
            if (!path.found || !path.complete || path.length >= bestLength) continue;
            bestLength = path.length;
            best = *spot;
        }
    }
    return best;
}

bool Walker::follow(const NavPath& path, Vec3 target, float reach) {
    Run& run = p_.run;
    size_t next = 1;
    StandStill still{0.3f, run.feet()};
    run.forgetCatch();
    // Moving but getting no nearer (pushed to and fro by someone in the way)
    // is pinned too.
    float nearest = flatDistance(run.feet(), target), sinceNearer = 0;
    while (true) {
        Vec3 p = run.feet();
        if (flatDistance(p, target) <= reach && std::abs(p.y - target.y) < 1.6f) {
            run.fingers().setStick({0, 0});
            return true;
        }
        if (run.caught()) return false;
        if (p_.threats.climbOutOfCabinet()) continue;
        if (p_.threats.waitWhileHeld()) {
            still.restart(run.feet());
            continue;
        }
        if (p_.threats.fleeIfSeen()) return false;
        while (next < path.points.size() && flatDistance(p, path.points[next]) < kCornerPassed) ++next;
        Vec3 corner = next < path.points.size() ? path.points[next] : target;
        if (p_.doors.openAhead(p, corner)) return false;
        if (p_.obstacles.roundAhead(p, corner)) return false;
        steer(steerClear(Vec3{corner.x - p.x, 0, corner.z - p.z}.normalized()));
        run.frame();
        Vec3 now = run.feet();
        float stood = still.step(now, run.frameTime());
        float d = flatDistance(now, target);
        sinceNearer += run.frameTime();
        if (d < nearest - 0.3f) {
            nearest = d;
            sinceNearer = 0;
        }
        if (stood > 1.0f || sinceNearer > 6.0f) {
            unstick(now, corner);
            return false;
        }
    }
}

// The stick pushed along `way` as the view turns after it.
void Walker::steer(Vec3 way) {
    float wantYaw = std::atan2(way.x, way.z) * kRadToDeg;
    float rel = wrapDegrees(wantYaw - p_.view.yaw());
    p_.run.fingers().setStick({std::sin(rel * kDegToRad), std::cos(rel * kDegToRad)});
    p_.view.drag(rel * 0.3f, -p_.view.pitch() * 0.2f);
}

// The path's corners graze the walls by the body's radius; a little push away
// from whatever is close at waist height keeps the body off the door jambs.
Vec3 Walker::steerClear(Vec3 way) {
    PhysicsSystem* physics = p_.run.physics();
    if (!physics) return way;
    GameObject& player = p_.run.player();
    Vec3 centre = player.transform().position();
    Vec3 push;
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * 30.0f * kDegToRad;
        Vec3 d{std::sin(a), 0, std::cos(a)};
        // From the centre: a leaf already touching the body is seen too (the
        // body's own capsule holds the ray's start and is skipped).
        auto hit = physics->raycast(centre, d, 0.7f);
        if (!hit || !hit->object || isAncestorOrSelf(&player, hit->object)) continue;
        float depth = 0.7f - ((hit->point - centre).length());
        push = push - d * (depth * 2.5f);
    }
    // Sideways only: a push back against the way would stop the body short
    // of a doorway it has to pass close to the jambs.
    float back = dot(push, way);
    if (back < 0) push = push - way * back;
    Vec3 w = way + push;
    return w.length() > 0.05f ? w.normalized() : way;
}

// Pinned: an item hanging in the way is taken along, else a step aside
// before planning again.
void Walker::unstick(Vec3 at, Vec3 corner) {
    ++p_.run.counts().unsticks;
    p_.run.trace("  (stuck at %.2f %.2f %.2f going to %.2f %.2f)\n", at.x, at.y, at.z, corner.x, corner.z);
    if (!p_.obstacles.clearItemNearby()) sidestep(at, corner);
    p_.run.fingers().setStick({0, 0});
}

// Pinned by a door leaf or a corner: a step to a clear spot beside the way,
// to the left and the right in turn.
void Walker::sidestep(Vec3 at, Vec3 corner) {
    Run& run = p_.run;
    NavWorld& world = run.nav();
    Vec3 ahead = Vec3{corner.x - at.x, 0, corner.z - at.z}.normalized();
    Vec3 side{ahead.z, 0, -ahead.x};
    float first = run.counts().unsticks % 2 ? 1.0f : -1.0f;
    for (float s : {first, -first})
        for (Vec3 d : {side * s, (side * s - ahead).normalized()}) {
            auto spot = world.nearestPoint(at + d * 1.0f, {0.3f, 0.6f, 0.3f});
            if (!spot || !roomAt(*spot)) continue;
            walkStraight(*spot, 0.6f);
            return;
        }
    for (int i = run.framesFor(0.5f); i > 0; --i) {
        run.fingers().setStick({first * 0.8f, -0.6f});
        run.frame();
    }
    run.fingers().setStick({0, 0});
}

bool Walker::walkStraight(Vec3 to, float patience) {
    Run& run = p_.run;
    StandStill still{0.2f, run.feet()};
    // Pushed to and fro (on a stair, against someone) it moves without ever
    // arriving: a few seconds more than the walk needs, at most.
    float budget = flatDistance(run.feet(), to) / 2.0f + 3.0f;
    while (flatDistance(run.feet(), to) > 0.25f) {
        budget -= run.frameTime();
        if (budget < 0) {
            run.fingers().setStick({0, 0});
            return false;
        }
        Vec3 p = run.feet();
        steer(Vec3{to.x - p.x, 0, to.z - p.z});
        run.frame();
        if (still.step(run.feet(), run.frameTime()) > patience) {
            run.fingers().setStick({0, 0});
            return false;
        }
    }
    run.fingers().setStick({0, 0});
    p_.view.releaseLook();
    return true;
}

void Walker::nudge() {
    Run& run = p_.run;
    for (int i = run.framesFor(0.25f); i > 0; --i) {
        run.fingers().setStick({0.8f, 0});
        run.frame();
    }
    run.fingers().setStick({0, 0});
}

bool Walker::clearLine(Vec3 from, Vec3 to) {
    PhysicsSystem* physics = p_.run.physics();
    Vec3 way{to.x - from.x, 0, to.z - from.z};
    const float length = way.length();
    if (!physics || length < 0.05f) return true;
    way = way * (1.0f / length);
    for (float h : {0.45f, 1.0f, 1.6f}) {
        auto hit = physics->raycast(from + Vec3{0, h, 0}, way, length);
        if (hit && hit->object && !isAncestorOrSelf(&p_.run.player(), hit->object) &&
            hit->object->tag() != "Bot")
            return false;
    }
    return true;
}

// Near a wall the body can stand beyond the mesh's edge (pressed into a
// corner, or through a thin wall by someone walking into it); the path then
// starts on the wall's other side. A step onto the mesh on this side first.
bool Walker::backOnMesh(const NavPath& path) {
    Run& run = p_.run;
    NavWorld& world = run.nav();
    const Vec3 at = run.feet();
    if (path.points.empty()) return false;
    const Vec3 start = path.points.front();
    if (flatDistance(start, at) < 0.5f || (std::abs(start.y - at.y) < 0.5f && clearLine(at, start)))
        return false;
    for (float r : {0.5f, 1.0f, 1.5f, 2.0f})
        for (int i = 0; i < 8; ++i) {
            float a = static_cast<float>(i) * 45.0f * kDegToRad;
            auto spot =
                world.nearestPoint(at + Vec3{std::sin(a) * r, 0, std::cos(a) * r}, {0.3f, 0.3f, 0.3f});
            if (!spot || std::abs(spot->y - at.y) > 0.5f || !clearLine(at, *spot)) continue;
            run.trace("  (off the mesh at %.2f %.2f: onto it at %.2f %.2f)\n", at.x, at.z, spot->x, spot->z);
            walkStraight(*spot, 0.6f);
            return true;
        }
    return false;
}

bool Walker::roomAt(Vec3 at) {
    PhysicsSystem* physics = p_.run.physics();
    if (!physics) return true;
    for (float h : {0.6f, 1.3f})
        for (GameObject* o : physics->overlapSphere(at + Vec3{0, h, 0}, 0.35f))
            if (!isAncestorOrSelf(&p_.run.player(), o)) return false;
    return true;
}

}  // namespace hh::autopilot
