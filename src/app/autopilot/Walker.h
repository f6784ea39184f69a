// Walking: the navigation mesh's paths followed with the joystick and the
// look finger, and what a walk does when it is pinned. Whatever comes
// between the body and the next corner (a door, an obstacle, an antagonist)
// is handed to its own piece, which may cut the walk short.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hh {
class GameObject;
struct NavPath;
}  // namespace hh

namespace hh::autopilot {

struct Pilot;

class Walker {
  public:
    explicit Walker(Pilot& pilot) : p_(pilot) {}

    // Along the mesh's paths until within `reach` of `target`, opening the
    // closed doors on the way; GaveUp when it cannot get there.
    void walkTo(Vec3 target, float reach, const std::string& label);
    // The same in at most `attempts` plans of the way; false when they ran out.
    bool tryWalkTo(Vec3 target, float reach, const std::string& label, int attempts);
    // To where `object` can be tapped: a spot on the mesh within `reach` of
    // it, from where it is seen at eye height, with the shortest walk.
    void walkToward(GameObject& object, float reach, const std::string& label);
    // Straight on to within `within` of a point, off the mesh's paths
    // (through the low gap under a grate, crouched); false when it stood
    // still for `patience` seconds or took longer than the walk needs.
    bool walkStraight(Vec3 to, float patience = 2.0f, float within = 0.25f);
    // Along `path` until within `reach` of `target`: true when there, false
    // to plan again (pinned, caught, or cut short by what stood in the way).
    bool follow(const NavPath& path, Vec3 target, float reach);
    // A step sideways, for another angle on a tap that missed.
    void nudge();
    // Nothing solid where the body would stand with its feet at `at` (but
    // items put down, when `pastItems`).
    bool roomAt(Vec3 at, bool pastItems = false);
    // Nothing solid at knee, waist and head height on the straight way between
    // two spots (feet), but the body itself and the old people.
    bool clearLine(Vec3 from, Vec3 to);

    // Taps of the current target that missed, from where; tapping spots near
    // them are not chosen again.
    void missedFrom(Vec3 at) { missedFrom_.push_back(at); }
    void forgetMisses() { missedFrom_.clear(); }

  private:
    // A way the body can take and the mesh does not show: a trigger volume
    // marked as a navigation obstacle (the way into a safe zone) is a wall to
    // the antagonists' walks only. Its two sides, on the mesh.
    struct Crossing {
        Vec3 a, b;
    };
    std::vector<Crossing> crossings();
    // The target lies beyond such a way: to its near side, straight through,
    // and true (the walk is then planned again from the far side).
    bool crossToward(Vec3 target);
    // Standing off the mesh (pressed into a corner, or through a thin wall by
    // someone walking into the body), where the path's start lies beyond a
    // wall: a step onto the mesh on this side, and true (planned again).
    bool backOnMesh(const NavPath& path);
    std::optional<Vec3> tapSpot(GameObject& object, float reach, bool pastItems = false);
    // The way lies in view of the grandfather at his post: a doorway to go
    // by instead, from where the rest of the way is out of his view too, if
    // there is one not far out of the way.
    std::optional<Vec3> detour(const NavPath& path, Vec3 target);
    bool watchedFromAPost(const NavPath& path);
    // The point `metres` further along the path than `from`: where the
    // antagonists' view is looked into before it is walked.
    Vec3 lookAhead(const NavPath& path, size_t next, Vec3 from, Vec3 target, float metres) const;
    void steer(Vec3 way);
    Vec3 steerClear(Vec3 way);
    void unstick(Vec3 at, Vec3 corner);
    void sidestep(Vec3 at, Vec3 corner);

    Pilot& p_;
    std::vector<Vec3> missedFrom_;
    bool gotAway_ = false;  // the last walk was cut short to get away from someone
    int getaways_ = 0;
};

}  // namespace hh::autopilot
