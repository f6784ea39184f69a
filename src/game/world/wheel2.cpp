// The second car wheel. Its hint is the weak request, so taking it while the
// first wheel's box is still open changes nothing on screen.
#include "game/world/PickUp.h"

namespace hh::game {

class wheel2 : public ItemPickUp {
  public:
    wheel2() : ItemPickUp("wheel2", kPickUpReach, {"Text16", HintRequest::IfNone}) {}
};

HH_SCRIPT(wheel2) {
    describePickUp(t, false);
}

}  // namespace hh::game
