// The saw.
#include "game/world/PickUp.h"

namespace hh::game {

class Saw : public ItemPickUp {
  public:
    // Same string as the tool Wood names, so change both together.
    Saw() : ItemPickUp("Saw", kPickUpReach) {}
};

HH_SCRIPT(Saw) {
    describePickUp(t, false);
}

}  // namespace hh::game
