// The axe.
#include "game/world/PickUp.h"

namespace hh::game {

class Axe : public ItemPickUp {
  public:
    Axe() : ItemPickUp("Axe", kPickUpReach) {}
};

HH_SCRIPT(Axe) {
    describePickUp(t, false);
}

}  // namespace hh::game
