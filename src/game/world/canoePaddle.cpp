// The paddle.
#include "game/world/PickUp.h"

namespace hh::game {

class canoePaddle : public ItemPickUp {
  public:
    // The string goes into SelectObject as written; no drop-button guard, no hint.
    canoePaddle() : ItemPickUp("canoePaddle", kPickUpReach) {}
};

HH_SCRIPT(canoePaddle) {
    describePickUp(t, false);
}

}  // namespace hh::game
