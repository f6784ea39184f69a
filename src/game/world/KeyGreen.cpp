// The green key. Guarded: a release on the drop button in front of it does not take it.
#include "game/world/PickUp.h"

namespace hh::game {

class KeyGreen : public ItemPickUp {
  public:
    KeyGreen() : ItemPickUp("KeyGreen", kGuardedPickUpReach) {}
};

HH_SCRIPT(KeyGreen) {
    describePickUp(t, true);
}

}  // namespace hh::game
