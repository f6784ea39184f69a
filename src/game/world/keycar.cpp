// The car key.
#include "game/world/PickUp.h"

namespace hh::game {

class keycar : public ItemPickUp {
  public:
    keycar() : ItemPickUp("keycar", kPickUpReach) {}
};

HH_SCRIPT(keycar) {
    describePickUp(t, false);
}

}  // namespace hh::game
