// The crowbar.
#include "game/world/PickUp.h"

namespace hh::game {

// The grate's DoorKind asks for its tool by this same string, "Crowbar".
class Crowbar : public ItemPickUp {
  public:
    Crowbar() : ItemPickUp("Crowbar", kPickUpReach) {}
};

HH_SCRIPT(Crowbar) {
    describePickUp(t, false);
}

}  // namespace hh::game
