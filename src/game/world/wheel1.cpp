// The first car wheel; its hint about the car is the usual request.
#include "game/world/Hints.h"
#include "game/world/PickUp.h"
#include "platform/core/GameObject.h"

namespace hh::game {

class wheel1 : public ItemPickUp {
  public:
    wheel1() : ItemPickUp("wheel1", kPickUpReach) {}

  protected:
    void afterTaking() override { ShowHintText(gameObject().scene(), "Text16"); }
};

HH_SCRIPT(wheel1) {
    describePickUp(t, false);
}

}  // namespace hh::game
