// The wire cutters. Guarded: a release on the drop button in front of it does not take them.
#include "game/world/PickUp.h"

namespace hh::game {

class Kusachki : public ItemPickUp {
  public:
    Kusachki() : ItemPickUp("Kusachki", kGuardedPickUpReach) {}
};

HH_SCRIPT(Kusachki) {
    describePickUp(t, true);
}

}  // namespace hh::game
