// The screwdriver. Guarded against a release on the drop button; the hint
// about what it opens comes up before it is in the hand.
#include "game/world/Hints.h"
#include "game/world/PickUp.h"
#include "platform/core/GameObject.h"

namespace hh::game {

class Screwdriver : public ItemPickUp {
  public:
    Screwdriver() : ItemPickUp("Screwdriver", kGuardedPickUpReach) {}

  protected:
    void beforeTaking() override { ShowHintText(gameObject().scene(), "Text21"); }
};

HH_SCRIPT(Screwdriver) {
    describePickUp(t, true);
}

}  // namespace hh::game
