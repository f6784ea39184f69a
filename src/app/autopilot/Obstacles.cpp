#include "app/autopilot/Obstacles.h"

#include <algorithm>

#include "app/autopilot/Geometry.h"
#include "app/autopilot/Pilot.h"
#include "game/world/DoorLeaf.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsSystem.h"

namespace hh::autopilot {

namespace {
// Items' ground models carry their item's name after this.
bool isGroundModel(const GameObject& g) {
    return g.name().rfind("gm_", 0) == 0;
}
}  // namespace

void Obstacles::newWalk() {
    rounded_.clear();
    clearedThisWalk_ = false;
    closedThisWalk_ = false;
}

bool Obstacles::roundAhead(Vec3 p, Vec3 corner) {
    PhysicsSystem* physics = p_.run.physics();
    Vec3 way{corner.x - p.x, 0, corner.z - p.z};
    float length = way.length();
    if (!physics || length < 0.05f) return false;
    way = way * (1.0f / length);
    for (float h : {0.45f, 0.9f}) {
        auto hit = physics->sphereCast(p + Vec3{0, h, 0}, 0.38f, way, std::min(length, 1.5f));
        GameObject* thing = hit ? hit->object : nullptr;
        if (!thing || isAncestorOrSelf(&p_.run.player(), thing)) continue;
        for (GameObject* g = thing; g; g = parentOf(g))
            if (const game::DoorLeaf* leaf = p_.doors.doorOf(*g)) return leaf->Open && roundLeaf(*g, way);
        if (isGroundModel(*thing)) return roundItem(*thing, p, way);
        for (GameObject* g = thing; g; g = parentOf(g))
            if (g->tag() == "Bot") return roundBot(*g, p, way);
    }
    return false;
}

bool Obstacles::firstTimeRound(GameObject& g) {
    // Twice round a thing and still against it: leave it to the steering.
    if (std::count(rounded_.begin(), rounded_.end(), g.ref()) >= 2) return false;
    rounded_.push_back(g.ref());
    p_.run.trace("  (round %s)\n", g.name().c_str());
    return true;
}

// Straight through each step in turn; a step with no room, or one it cannot
// reach, ends the detour (an item in the way is taken along).
void Obstacles::walkVia(std::initializer_list<Vec3> steps) {
    NavWorld& world = p_.run.nav();
    for (Vec3 step : steps) {
        auto spot = world.nearestPoint(step, {0.4f, 0.6f, 0.4f});
        if (!spot || !p_.walker.roomAt(*spot)) return;
        if (!p_.walker.walkStraight(*spot, 1.0f)) {
            clearItemNearby();
            return;
        }
    }
}

bool Obstacles::roundLeaf(GameObject& leaf, Vec3 way) {
    if (!firstTimeRound(leaf)) return closeLeaf(leaf);
    // The leaf runs along its own x from the hinge, as wide as the doorway.
    const Transform& t = leaf.transform();
    Vec3 along = t.right();
    along.y = 0;
    along = along.normalized();
    float width = 0.9f * t.lossyScale().x;
    Vec3 across{-along.z, 0, along.x};  // the leaf's face, turned towards the corner
    if (dot(across, way) < 0) across = across * -1.0f;
    Vec3 end = t.position() + along * (width + 0.6f);
    walkVia({end - across * 0.5f, end + across * 0.6f});
    return true;
}

// Twice round an open leaf and still against it: what the walk goes to lies
// in the corner behind it. Shut, the leaf stands in its doorway instead; once
// a walk, for a door that shuts for the hand (not one that an antagonist
// opened with its lock on), nor a barrier, whose doorway it would close to
// the walks.
bool Obstacles::closeLeaf(GameObject& leaf) {
    if (closedThisWalk_ || Doors::isBarrier(leaf)) return false;
    // Only from the corner's side: from the doorway's other side the shut
    // leaf would stand between again.
    const Transform& t = leaf.transform();
    Vec3 along = t.right(), from = p_.run.feet() - t.position();
    if (along.x * from.x + along.z * from.z < 0) return false;
    closedThisWalk_ = true;
    p_.run.trace("  (shut %s: the way lies behind it)\n", leaf.name().c_str());
    p_.view.tap(leaf, leaf.name());
    p_.run.wait(0.5f);
    return true;
}

// Past a thing on the side away from its centre, `clearance` from it, if there
// is room there: true when it went round.
bool Obstacles::roundBeside(GameObject& thing, Vec3 p, Vec3 way, float clearance) {
    Vec3 c = thing.transform().position();
    Vec3 side{way.z, 0, -way.x};
    if (dot(side, c - p) > 0) side = side * -1.0f;
    Vec3 beside{c.x, p.y, c.z};
    NavWorld& world = p_.run.nav();
    for (Vec3 s : {side, side * -1.0f}) {
        auto spot = world.nearestPoint(beside + s * clearance, {0.3f, 0.6f, 0.3f});
        if (!spot || !p_.walker.roomAt(*spot) || !p_.walker.clearLine(p, *spot)) continue;
        p_.run.trace("  (round %s at %.1f %.1f)\n", thing.name().c_str(), c.x, c.z);
        walkVia({beside + s * clearance - way * 0.3f, beside + s * clearance + way * 1.0f});
        return true;
    }
    return false;
}

// One of the old people (or the dog) stands in the way: round them if there
// is room, else give them a moment to move on.
bool Obstacles::roundBot(GameObject& bot, Vec3 p, Vec3 way) {
    // Awake and in the way, it is a threat before it is an obstacle.
    if (p_.threats.keepAwayFrom(bot)) return true;
    const auto tries = std::count(rounded_.begin(), rounded_.end(), bot.ref());
    if (tries >= 3) return false;
    rounded_.push_back(bot.ref());
    // Round them; when that did not get past, wait for them before trying
    // again.
    if (tries != 1 && roundBeside(bot, p, way, 1.0f)) return true;
    // In a doorway there is no way round: they walk on or turn back in a
    // few seconds (a search lasts five, a walk held up six).
    p_.run.trace("  (wait for %s to move)\n", bot.name().c_str());
    Run& run = p_.run;
    run.fingers().setStick({0, 0});
    for (int i = run.framesFor(7.0f); i > 0 && !run.caught(); --i) {
        if (flatDistanceToSegment(bot.transform().position(), p, p + way * 2.0f) > 1.3f) break;
        if (p_.threats.spotted()) break;
        run.frame();
    }
    return true;
}

bool Obstacles::roundItem(GameObject& item, Vec3 p, Vec3 way) {
    bool triedRound = std::find(rounded_.begin(), rounded_.end(), item.ref()) != rounded_.end();
    rounded_.push_back(item.ref());
    if (!triedRound && roundBeside(item, p, way, 0.9f)) return true;
    // No way round (it hangs in a doorway): carry it through, as a player
    // would; it is put down again at the next pick-up.
    return takeOutOfTheWay(item);
}

bool Obstacles::clearItemNearby() {
    PhysicsSystem* physics = p_.run.physics();
    if (!physics) return false;
    for (GameObject* o : physics->overlapSphere(p_.run.feet() + Vec3{0, 0.45f, 0}, 0.9f))
        if (isGroundModel(*o) && o->activeInHierarchy()) return takeOutOfTheWay(*o);
    return false;
}

// Once a walk: what the hand held is put down in front in exchange, and
// taking that back would only swap them again.
bool Obstacles::takeOutOfTheWay(GameObject& item) {
    if (clearedThisWalk_) return false;
    clearedThisWalk_ = true;
    p_.run.trace("  (take %s out of the way)\n", item.name().c_str());
    p_.view.tap(item, item.name());
    p_.run.wait(0.2f);
    return true;
}

}  // namespace hh::autopilot
