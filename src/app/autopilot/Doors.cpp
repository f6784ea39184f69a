#include "app/autopilot/Doors.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot/Geometry.h"
#include "app/autopilot/Pilot.h"
#include "game/world/Door.h"
#include "game/world/DoorCode.h"
#include "game/world/DoorLeaf.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"

namespace hh::autopilot {

namespace {

constexpr float kBehind = 7.0f;  // an antagonist this near a closed door may stand behind it

bool contains(const std::vector<ObjectRef>& list, const ObjectRef& ref) {
    return std::find(list.begin(), list.end(), ref) != list.end();
}

float cross2(Vec3 o, Vec3 a, Vec3 b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// The way from `a` to `b` (on the ground plane, carried on a body's width
// past each end) crosses the closed leaf, which runs from its hinge along
// its own x as wide as the doorway: a way beside the doorway does not.
bool acrossDoorway(const GameObject& leaf, Vec3 a, Vec3 b) {
    const Transform& t = leaf.transform();
    Vec3 along = t.right();
    along.y = 0;
    along = along.normalized();
    const Vec3 h0 = t.position() - along * 0.2f, h1 = t.position() + along * (0.9f * t.lossyScale().x + 0.2f);
    Vec3 way{b.x - a.x, 0, b.z - a.z};
    const float length = way.length();
    if (length < 1e-3f) return false;
    way = way * (1.0f / length);
    const Vec3 a0 = a - way * 0.4f, b0 = b + way * 0.4f;
    return cross2(a0, b0, h0) * cross2(a0, b0, h1) <= 0 && cross2(h0, h1, a0) * cross2(h0, h1, b0) <= 0;
}

}  // namespace

bool Doors::isOpen(const GameObject& g) {
    const game::DoorLeaf* leaf = g.getComponent<game::DoorLeaf>();
    return leaf && leaf->Open;
}

bool Doors::isBarrier(const GameObject& g) {
    for (auto& c : g.components())
        if (auto* collider = dynamic_cast<const Collider*>(c.get()); collider && collider->nav == "obstacle")
            return true;
    return false;
}

const std::vector<Doors::Known>& Doors::doors() {
    Scene& scene = p_.run.scene();
    if (allVersion_ != scene.structureVersion()) {
        all_.clear();
        for (game::DoorLeaf* leaf : scene.componentsOf<game::DoorLeaf>())
            if (dynamic_cast<game::Door*>(leaf) || dynamic_cast<game::DoorCode*>(leaf))
                all_.push_back({leaf->gameObject().ref(), leaf});
        allVersion_ = scene.structureVersion();
    }
    return all_;
}

const game::DoorLeaf* Doors::doorOf(const GameObject& g) {
    for (const Known& d : doors())
        if (d.object.get() == &g) return d.leaf;
    return nullptr;
}

bool Doors::openAhead(Vec3 p, Vec3 corner) {
    GameObject* door = nullptr;
    for (const Known& known : doors()) {
        GameObject* g = known.object.get();
        if (!g || !g->activeInHierarchy() || known.leaf->Open || contains(shut_, known.object)) continue;
        Vec3 d = tapAimPoint(*g);
        if (std::abs(d.y - (p.y + 1)) > 1.6f || flatDistance(d, p) > 2.5f) continue;
        if (!acrossDoorway(*g, p, corner)) continue;
        door = g;
        break;
    }
    if (!door) return false;
    p_.run.fingers().setStick({0, 0});
    // Not opened on someone standing behind it: wait for them to go.
    waited_ = someoneBehind(*door);
    if (waited_) return true;
    bool reached = p_.view.tap(*door, door->name());
    p_.run.wait(0.8f);  // the leaf swings
    // A door whose lock wants no key opens only on the tap after the one
    // that unlocked it: two taps that reached it and left it shut mean
    // locked.
    if (reached && !isOpen(*door)) {
        if (!contains(tried_, door->ref())) {
            tried_.push_back(door->ref());
        } else {
            p_.run.trace("%s is locked\n", door->name().c_str());
            shut_.push_back(door->ref());
        }
    }
    return true;
}

std::vector<GameObject*> Doors::closedOnTheWay(Vec3 a, Vec3 b) {
    std::vector<GameObject*> out;
    for (const Known& known : doors()) {
        GameObject* g = known.object.get();
        if (!g || !g->activeInHierarchy() || known.leaf->Open) continue;
        Vec3 d = tapAimPoint(*g);
        if (std::abs(d.y - (a.y + 1)) > 1.6f || !acrossDoorway(*g, a, b)) continue;
        out.push_back(g);
    }
    return out;
}

bool Doors::someoneBehind(GameObject& door) {
    Run& run = p_.run;
    auto near = [&] {
        const Vec3 d = door.transform().position();
        for (const Hunter& h : p_.sight.hunters())
            if (h.awake() && std::abs(h.at().y - d.y) < 1.5f && flatDistance(h.at(), d) < kBehind)
                return true;
        return false;
    };
    // Seen, the run goes on: no standing at a door.
    if (!near() || p_.sight.anySees()) return false;
    run.trace("someone is behind %s: wait\n", door.name().c_str());
    for (int i = run.framesFor(8.0f); i > 0 && near() && !p_.sight.anySees() && !run.caught(); --i)
        run.frame();
    return true;
}

void Doors::forgetLocks() {
    shut_.clear();
    tried_.clear();
}

}  // namespace hh::autopilot
