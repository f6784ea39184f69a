// The hammer.
#include "game/world/PickUp.h"

namespace hh::game {

class Molotok : public ItemPickUp {
  public:
    Molotok() : ItemPickUp("Molotok", kPickUpReach) {}
};

HH_SCRIPT(Molotok) {
    // False here goes with kPickUpReach; the guarded items pass true instead.
    describePickUp(t, false);
}

}  // namespace hh::game
