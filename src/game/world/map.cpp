// The map.
#include "game/world/PickUp.h"

namespace hh::game {

class map : public ItemPickUp {
  public:
    map() : ItemPickUp("map", kPickUpReach) {}
};

HH_SCRIPT(map) {
    // False leaves ClickUI unregistered, matching a reach rule without the drop guard.
    describePickUp(t, false);
}

}  // namespace hh::game
