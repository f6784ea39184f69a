// The petrol can. Its hint about the car is the weak request: it never
// replaces a box the player is reading.
#include "game/world/PickUp.h"

namespace hh::game {

class jerrycan : public ItemPickUp {
  public:
    jerrycan() : ItemPickUp("jerrycan", kPickUpReach, {"Text16", HintRequest::IfNone}) {}
};

HH_SCRIPT(jerrycan) {
    describePickUp(t, false);
}

}  // namespace hh::game
