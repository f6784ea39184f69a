// Going round what the navigation mesh knows nothing of: an open door leaf
// sticking out into the room, an item put down (it stays where it was let
// go, at knee height), one of the old people standing in the way.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {
class GameObject;
}

namespace hh::autopilot {

struct Pilot;

class Obstacles {
  public:
    explicit Obstacles(Pilot& pilot) : p_(pilot) {}

    // A walk begins: nothing gone round yet.
    void newWalk();
    // When the way from `at` to the next corner runs into one, goes round it
    // first; true when it did (the walk then plans its way again).
    bool roundAhead(Vec3 at, Vec3 corner);
    // Pinned beside an item hanging where it was put down: takes it along.
    bool clearItemNearby();

  private:
    bool firstTimeRound(GameObject& thing);
    void walkVia(std::initializer_list<Vec3> steps);
    bool roundLeaf(GameObject& leaf, Vec3 way);
    bool closeLeaf(GameObject& leaf);
    bool roundBeside(GameObject& thing, Vec3 at, Vec3 way, float clearance);
    bool roundBot(GameObject& bot, Vec3 at, Vec3 way);
    bool roundItem(GameObject& item, Vec3 at, Vec3 way);
    bool takeOutOfTheWay(GameObject& item);

    Pilot& p_;
    std::vector<ObjectRef> rounded_;  // gone round on this walk
    bool clearedThisWalk_ = false;
    bool closedThisWalk_ = false;
};

}  // namespace hh::autopilot
