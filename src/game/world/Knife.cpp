// The knife. Guarded: a release on the drop button in front of it does not take it.
#include "game/world/PickUp.h"

namespace hh::game {

class Knife : public ItemPickUp {
  public:
    Knife() : ItemPickUp("Knife", kGuardedPickUpReach) {}
};

HH_SCRIPT(Knife) {
    describePickUp(t, true);
}

}  // namespace hh::game
