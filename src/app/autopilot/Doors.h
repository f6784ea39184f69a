// Doors on the way: a closed one that the way to the next corner passes
// through gets a tap; one that stays shut is taken for locked and left alone
// until the hand holds something else.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {
class GameObject;
namespace game {
class DoorLeaf;
}
}  // namespace hh

namespace hh::autopilot {

struct Pilot;

class Doors {
  public:
    explicit Doors(Pilot& pilot) : p_(pilot) {}

    // Open: the doors, the safe's door, the grate; false for anything else.
    static bool isOpen(const GameObject& object);
    // A door that does not open for the antagonists, whose closed leaf is a
    // navigation obstacle (the code door).
    static bool isBarrier(const GameObject& object);
    // The leaf of a door one walks through (a hinged door, the code door)
    // when `object` is one; null otherwise.
    const game::DoorLeaf* doorOf(const GameObject& object);

    // A closed door between `at` and the next corner: tapped, and true (the
    // walk then plans its way again).
    bool openAhead(Vec3 at, Vec3 corner);
    // The hand changed: a door found locked may open now.
    void forgetLocks();
    // The last openAhead() waited for someone behind the door instead.
    bool waited() const { return waited_; }
    // The closed doors one walks through whose doorway lies on the way from
    // `a` to `b`: what a walk along it will open.
    std::vector<GameObject*> closedOnTheWay(Vec3 a, Vec3 b);

  private:
    // The leaf pointer holds while the scene's structure is the one it was
    // gathered from: no component has come or gone since.
    struct Known {
        ObjectRef object;
        const game::DoorLeaf* leaf;
    };
    const std::vector<Known>& doors();
    // An antagonist awake near the door: waits (a while) for it to go; true
    // when it waited.
    bool someoneBehind(GameObject& door);

    Pilot& p_;
    std::vector<Known> all_;  // in the scene's order
    uint64_t allVersion_ = ~uint64_t{0};
    std::vector<ObjectRef> tried_;  // tapped once without opening
    std::vector<ObjectRef> shut_;   // found locked since the hand last changed
    bool waited_ = false;
};

}  // namespace hh::autopilot
