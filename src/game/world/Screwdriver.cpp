// The screwdriver. Guarded against a release on the drop button; the hint
// about what it opens comes up before it is in the hand.
#include "game/world/PickUp.h"

namespace hh::game {

class Screwdriver : public ItemPickUp {
  public:
    Screwdriver()
        : ItemPickUp("Screwdriver", kGuardedPickUpReach, {"Text21", HintRequest::Show, PickUpHint::Before}) {}
};

HH_SCRIPT(Screwdriver) {
    describePickUp(t, true);
}

}  // namespace hh::game
