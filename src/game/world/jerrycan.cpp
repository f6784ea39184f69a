// The petrol can. Its hint about the car is the weak request: it never
// replaces a box the player is reading.
#include "game/world/Hints.h"
#include "game/world/PickUp.h"
#include "platform/core/GameObject.h"

namespace hh::game {

class jerrycan : public ItemPickUp {
  public:
    jerrycan() : ItemPickUp("jerrycan", kPickUpReach) {}

  protected:
    void afterTaking() override { ShowHintTextIfNone(gameObject().scene(), "Text16"); }
};

HH_SCRIPT(jerrycan) {
    describePickUp(t, false);
}

}  // namespace hh::game
