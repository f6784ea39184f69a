// The wrench. Guarded: a release on the drop button in front of it does not take it.
#include "game/world/PickUp.h"

namespace hh::game {

class wrench01 : public ItemPickUp {
  public:
    wrench01() : ItemPickUp("wrench01", kGuardedPickUpReach) {}
};

HH_SCRIPT(wrench01) {
    describePickUp(t, true);
}

}  // namespace hh::game
