// The loose board "gm_wood". It stays active when taken: the player script
// keeps it hidden while the board is in the hand, and the longer reach lets
// the player take it from the floor of the hole it will cover.
#include "game/world/PickUp.h"

namespace hh::game {

class WoodGM : public ItemPickUp {
  public:
    WoodGM() : ItemPickUp("Wood", TapRule{5.0f}, {}, Taken::StaysActive) {}
};

HH_SCRIPT(WoodGM) {
    describePickUp(t, false);
}

}  // namespace hh::game
