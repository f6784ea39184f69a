// The red key. Guarded: a release on the drop button in front of it does not take it.
#include "game/world/PickUp.h"

namespace hh::game {

class KeyRed : public ItemPickUp {
  public:
    KeyRed() : ItemPickUp("KeyRed", kGuardedPickUpReach) {}
};

HH_SCRIPT(KeyRed) {
    describePickUp(t, true);
}

}  // namespace hh::game
