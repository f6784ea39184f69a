#include "app/autopilot/Walker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/autopilot/Geometry.h"
#include "app/autopilot/Pilot.h"
#include "game/world/Door.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneComponents.h"

namespace hh::autopilot {

namespace {
constexpr int kMaxCatches = 40;    // past this, a catch costs a try again
constexpr int kMaxGetaways = 400;  // and past this, getting away from someone
constexpr float kCornerPassed = 0.25f;
// Going round the grandfather's post: how often in one walk, how much
// longer than the straight way, and how far each way is looked along.
constexpr int kMaxDetours = 4;
constexpr float kLongestDetour = 40.0f, kWatchedStretch = 60.0f;
constexpr float kBodyAboveFeet = 0.9015f;
}  // namespace

void Walker::walkTo(Vec3 target, float reach, const std::string& label) {
    if (!tryWalkTo(target, reach, label, 16)) throw GaveUp{"could not get to " + label};
}

bool Walker::tryWalkTo(Vec3 target, float reach, const std::string& label, int attempts) {
    Run& run = p_.run;
    run.trace("walk to %s\n", label.c_str());
    p_.obstacles.newWalk();
    NavWorld& world = run.nav();
    int detours = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Something that closed or opened a way (a pile broken, a door
        // opened) is in the mesh a moment later: a plan made before would
        // lead round it.
        for (int i = run.framesFor(2.0f); i > 0 && world.rebakePending(); --i) run.wait(run.frameTime());
        // Snapped near its own height first, so that a target in the cellar
        // is not taken for the floor above it.
        NavPath path = world.findPath(run.feet(), target, {2.0f, 1.2f, 2.0f});
        if (!path.found) path = world.findPath(run.feet(), target, {2.0f, 3.0f, 2.0f});
        if (!path.found) throw GaveUp{"no path to " + label};
        if (backOnMesh(path)) continue;
        if (p_.threats.lieLowAfterCatch(path)) {
            --attempt;
            continue;
        }
        // By a doorway out of the way of the grandfather's post, and on
        // from there.
        if (std::optional<Vec3> via = detours < kMaxDetours ? detour(path, target) : std::nullopt) {
            NavPath first = world.findPath(run.feet(), *via, {1.0f, 1.2f, 1.0f});
            if (first.found && first.complete) {
                ++detours;
                if (follow(first, *via, 0.8f)) {
                    --attempt;
                    continue;
                }
                if (run.caught() && run.counts().catches < kMaxCatches) --attempt;
                if (gotAway_ && ++getaways_ < kMaxGetaways) --attempt;
                continue;
            }
        }
        if (run.verbose()) {
            Vec3 f = run.feet();
            run.trace("  (path of %zu corners, complete %d, from %.2f %.2f %.2f:", path.points.size(),
                      path.complete, f.x, f.y, f.z);
            for (auto& c : path.points) run.trace(" %.1f,%.1f,%.1f", c.x, c.y, c.z);
            run.trace(")\n");
        }
        if (!path.complete && crossToward(target)) continue;
        if (follow(path, target, reach)) return true;
        // A catch costs no try: the walk starts again from the spawn point;
        // nor does getting away from someone: it starts again from there.
        if (run.caught() && run.counts().catches < kMaxCatches) --attempt;
        if (gotAway_ && ++getaways_ < kMaxGetaways) --attempt;
    }
    return false;
}

// Whichever way he faces: at his post he turns about as he looks.
bool Walker::watchedFromAPost(const NavPath& path) {
    float walked = 0;
    for (size_t i = 1; i < path.points.size() && walked < kWatchedStretch; ++i) {
        const Vec3 a = path.points[i - 1], b = path.points[i];
        const float leg = distance(a, b);
        for (float s = walked < 1.0f ? 1.0f - walked : 0.0f; s < leg; s += 1.5f)
            for (const Hunter& h : p_.sight.hunters())
                if (h.guarding() &&
                    p_.sight.couldSee(h, a + (b - a) * (s / leg) + Vec3{0, kBodyAboveFeet, 0}, 360.0f))
                    return true;
        walked += leg;
    }
    return false;
}

std::optional<Vec3> Walker::detour(const NavPath& path, Vec3 target) {
    Run& run = p_.run;
    const auto hunters = p_.sight.hunters();
    if (std::none_of(hunters.begin(), hunters.end(), [](const Hunter& h) { return h.guarding(); }) ||
        !path.complete || !watchedFromAPost(path))
        return std::nullopt;
    NavWorld& world = run.nav();
    const Vec3 from = run.feet();
    std::optional<Vec3> best;
    float bestLength = path.length + kLongestDetour;
    for (game::Door* door : run.scene().componentsOf<game::Door>()) {
        const Vec3 hinge = door->transform().position();
        for (Vec3 off : {Vec3{1.5f, 0, 0}, Vec3{-1.5f, 0, 0}, Vec3{0, 0, 1.5f}, Vec3{0, 0, -1.5f}}) {
            auto via = world.nearestPoint(hinge + off, {0.8f, 1.2f, 0.8f});
            if (!via || flatDistance(*via, from) < 2.0f) continue;
            NavPath there = world.findPath(from, *via, {1.0f, 1.2f, 1.0f});
            if (!there.found || !there.complete || there.length >= bestLength) continue;
            NavPath on = world.findPath(*via, target, {1.0f, 1.2f, 1.0f});
            if (!on.found || !on.complete || there.length + on.length >= bestLength) continue;
            if (watchedFromAPost(there) || watchedFromAPost(on)) continue;
            bestLength = there.length + on.length;
            best = via;
        }
    }
    if (best)
        run.trace("  (the way is in view of the grandfather's post: by %.1f %.1f instead, %.0f m)\n", best->x,
                  best->z, bestLength);
    else
        run.trace("  (the way to %.1f %.1f is in view of the grandfather's post, and no other is not)\n",
                  target.x, target.z);
    return best;
}

std::vector<Walker::Crossing> Walker::crossings() {
    std::vector<Crossing> out;
    NavWorld& world = p_.run.nav();
    for (BoxCollider* box : p_.run.scene().componentsOf<BoxCollider>()) {
        if (!box->isTrigger || box->nav != "obstacle" || !box->participating()) continue;
        const Transform& t = box->transform();
        const Vec3 size{box->size.x * std::abs(t.lossyScale().x), 0,
                        box->size.z * std::abs(t.lossyScale().z)};
        // Across its thin side.
        Vec3 across = size.x < size.z ? t.right() : t.forward();
        across.y = 0;
        across = across.normalized();
        const float half = std::min(size.x, size.z) / 2 + 0.9f;
        const Vec3 c = t.transformPoint(box->center);
        auto a = world.nearestPoint(c - across * half, {0.4f, 1.5f, 0.4f});
        auto b = world.nearestPoint(c + across * half, {0.4f, 1.5f, 0.4f});
        if (a && b) out.push_back({*a, *b});
    }
    return out;
}

bool Walker::crossToward(Vec3 target) {
    Run& run = p_.run;
    NavWorld& world = run.nav();
    const Vec3 from = run.feet();
    auto complete = [&](Vec3 a, Vec3 b) {
        NavPath p = world.findPath(a, b, {2.0f, 1.2f, 2.0f});
        return p.found && p.complete ? std::optional<NavPath>(std::move(p)) : std::nullopt;
    };
    std::optional<NavPath> best;
    Vec3 nearSide, farSide;
    for (const Crossing& c : crossings())
        for (auto [a, b] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
            auto in = complete(from, a);
            if (!in || !complete(b, target)) continue;
            if (!best || in->length < best->length) {
                best = std::move(in);
                nearSide = a;
                farSide = b;
            }
        }
    if (!best) return false;
    run.trace("  (the way lies through a door the mesh does not show: %.1f %.1f to %.1f %.1f)\n", nearSide.x,
              nearSide.z, farSide.x, farSide.z);
    if (follow(*best, nearSide, 0.3f)) walkStraight(farSide);
    return true;
}

// The nearest point of the mesh alone may lie behind a wall (the yard outside
// for a box piled against the inside of the wall).
void Walker::walkToward(GameObject& g, float reach, const std::string& label) {
    // The spot is chosen again after a few tries: a door opened on the way
    // may have swung its leaf onto it.
    for (int round = 0; round < 4; ++round) {
        std::optional<Vec3> spot = tapSpot(g, reach);
        // An item put down on the only spots it is tapped from (the strip by
        // the cellar stairs' boxes) is no wall: the walk there takes it along.
        if (!spot) spot = tapSpot(g, reach, true);
        if (!spot) return walkTo(tapAimPoint(g), reach, label);
        if (tryWalkTo(*spot, 0.3f, label, 4)) return;
    }
    throw GaveUp{"could not get to " + label};
}

std::optional<Vec3> Walker::tapSpot(GameObject& g, float reach, bool pastItems) {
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
            if (!roomAt(*spot, pastItems)) continue;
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
    gotAway_ = false;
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
        while (next < path.points.size() && flatDistance(p, path.points[next]) < kCornerPassed) ++next;
        Vec3 corner = next < path.points.size() ? path.points[next] : target;
        const Vec3 ahead[] = {lookAhead(path, next, p, target, 1.0f), lookAhead(path, next, p, target, 2.5f),
                              lookAhead(path, next, p, target, 4.0f)};
        const Answer answer = p_.threats.answer(ahead, p_.doors.closedOnTheWay(p, ahead[2]));
        if (answer == Answer::Replan) {
            gotAway_ = true;
            return false;
        }
        if (answer == Answer::Waited) {
            still.restart(run.feet());
            sinceNearer = 0;
            continue;
        }
        if (p_.doors.openAhead(p, corner)) {
            gotAway_ = p_.doors.waited();
            return false;
        }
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

Vec3 Walker::lookAhead(const NavPath& path, size_t next, Vec3 from, Vec3 target, float metres) const {
    float left = metres;
    Vec3 at = from;
    for (size_t i = next; i <= path.points.size(); ++i) {
        const Vec3 corner = i < path.points.size() ? path.points[i] : target;
        const float d = flatDistance(at, corner);
        if (d >= left) return at + (corner - at) * (left / d);
        left -= d;
        at = corner;
    }
    return at;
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
    std::array<Vec3, 12> ways;
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * 30.0f * kDegToRad;
        ways[i] = {std::sin(a), 0, std::cos(a)};
    }
    // From the centre: a leaf already touching the body is seen too (the
    // body's own capsule holds the ray's start and is skipped).
    const auto hits = physics->raycastFan(centre, ways, 0.7f);
    for (int i = 0; i < 12; ++i) {
        const Vec3 d = ways[i];
        const auto& hit = hits[i];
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

bool Walker::walkStraight(Vec3 to, float patience, float within) {
    Run& run = p_.run;
    StandStill still{0.2f, run.feet()};
    // Pushed to and fro (on a stair, against someone) it moves without ever
    // arriving: a few seconds more than the walk needs, at most.
    float budget = flatDistance(run.feet(), to) / 2.0f + 3.0f;
    while (flatDistance(run.feet(), to) > within) {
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

bool Walker::backOnMesh(const NavPath& path) {
    Run& run = p_.run;
    NavWorld& world = run.nav();
    const Vec3 at = run.feet();
    if (path.points.empty()) return false;
    // Near a wall the body stands beyond the mesh's edge, which keeps the
    // agents' radius from it: a start that a straight step reaches is fine.
    const Vec3 start = path.points.front();
    if (flatDistance(start, at) < 0.5f || (std::abs(start.y - at.y) < 0.5f && clearLine(at, start)))
        return false;
    for (float r : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f})
        for (int i = 0; i < (r > 0 ? 8 : 1); ++i) {
            float a = static_cast<float>(i) * 45.0f * kDegToRad;
            // On its own floor: not up the stairs on the wall's other side.
            auto spot = world.nearestPoint(at + Vec3{std::sin(a) * r, 0, std::cos(a) * r},
                                           r > 0 ? Vec3{0.3f, 0.3f, 0.3f} : Vec3{2.0f, 0.3f, 2.0f});
            if (!spot || std::abs(spot->y - at.y) > 0.5f || !clearLine(at, *spot)) continue;
            run.trace("  (off the mesh at %.2f %.2f: onto it at %.2f %.2f)\n", at.x, at.z, spot->x, spot->z);
            walkStraight(*spot, 0.6f);
            return true;
        }
    return false;
}

bool Walker::roomAt(Vec3 at, bool pastItems) {
    PhysicsSystem* physics = p_.run.physics();
    if (!physics) return true;
    auto item = [](const GameObject* o) {
        for (; o; o = parentOf(o))
            if (o->name().rfind("gm_", 0) == 0) return true;
        return false;
    };
    for (float h : {0.6f, 1.3f})
        for (GameObject* o : physics->overlapSphere(at + Vec3{0, h, 0}, 0.35f))
            if (!isAncestorOrSelf(&p_.run.player(), o) && !(pastItems && item(o))) return false;
    return true;
}

}  // namespace hh::autopilot
