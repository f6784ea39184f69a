// The note with the door code; in the hand it shows the chapter's code.
#include "game/world/PickUp.h"

namespace hh::game {

class tabcode : public ItemPickUp {
  public:
    tabcode() : ItemPickUp("Code", kPickUpReach) {}
};

HH_SCRIPT(tabcode) {
    describePickUp(t, false);
}

}  // namespace hh::game
