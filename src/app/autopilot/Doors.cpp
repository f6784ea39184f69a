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

namespace hh::autopilot {

namespace {

bool contains(const std::vector<ObjectRef>& list, const ObjectRef& ref) {
    return std::find(list.begin(), list.end(), ref) != list.end();
}

}  // namespace

bool Doors::isOpen(const GameObject& g) {
    const game::DoorLeaf* leaf = g.getComponent<game::DoorLeaf>();
    return leaf && leaf->Open;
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
        if (flatDistanceToSegment(d, p, corner) > 0.8f) continue;
        door = g;
        break;
    }
    if (!door) return false;
    p_.run.fingers().setStick({0, 0});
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

void Doors::forgetLocks() {
    shut_.clear();
    tried_.clear();
}

}  // namespace hh::autopilot
