// The first car wheel; its hint about the car is the usual request.
#include "game/world/PickUp.h"

namespace hh::game {

class wheel1 : public ItemPickUp {
  public:
    wheel1() : ItemPickUp("wheel1", kPickUpReach, {"Text16", HintRequest::Show}) {}
};

HH_SCRIPT(wheel1) {
    describePickUp(t, false);
}

}  // namespace hh::game
