// The piece of meat lying in the world ("gm_meat"): tapped within reach, it
// goes into the player's hand. It stays active when taken: the held-item
// script hides it and parks it where the dog can still smell it.
#include "game/world/PickUp.h"

namespace hh::game {

class meat : public ItemPickUp {
  public:
    meat() : ItemPickUp("meat", kPickUpReach, {}, Taken::StaysActive) {}
};

HH_SCRIPT(meat) {
    describePickUp(t, false);
}

}  // namespace hh::game
