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

bool Doors::isDoor(const GameObject& g) {
    return g.getComponent<game::Door>() || g.getComponent<game::DoorCode>();
}

bool Doors::isOpen(const GameObject& g) {
    const game::DoorLeaf* leaf = g.getComponent<game::DoorLeaf>();
    return leaf && leaf->Open;
}

const std::vector<ObjectRef>& Doors::doors() {
    Scene& scene = p_.run.scene();
    if (allVersion_ != scene.structureVersion()) {
        all_.clear();
        scene.visit(
            [&](GameObject& g) {
                if (isDoor(g)) all_.push_back(g.ref());
                return false;
            },
            false);
        allVersion_ = scene.structureVersion();
    }
    return all_;
}

bool Doors::openAhead(Vec3 p, Vec3 corner) {
    GameObject* door = nullptr;
    for (const ObjectRef& ref : doors()) {
        GameObject* g = ref.get();
        if (!g || !g->activeInHierarchy() || isOpen(*g) || contains(shut_, ref)) continue;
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
            p_.run.say("%s is locked\n", door->name().c_str());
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
