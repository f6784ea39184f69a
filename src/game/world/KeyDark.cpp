// The dark key. Guarded: a release on the drop button in front of it does not take it.
#include "game/world/PickUp.h"

namespace hh::game {

class KeyDark : public ItemPickUp {
  public:
    KeyDark() : ItemPickUp("KeyDark", kGuardedPickUpReach) {}
};

HH_SCRIPT(KeyDark) {
    describePickUp(t, true);
}

}  // namespace hh::game
