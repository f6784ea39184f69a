// The stun gun, once it is assembled: taken up before a step whose place an
// old person who is awake watches (the grandfather at his post, mostly) to
// knock him out first (the grandmother for two minutes, the grandfather for
// more than three), and fired at anyone closing in while it is in hand,
// ammunition permitting. The bullet flies straight from the
// muzzle along the view, so the view is turned onto the chest, led by the
// way the target walks.
#pragma once

#include <optional>

#include "platform/core/Math.h"

namespace hh::autopilot {

struct Pilot;
struct Hunter;

class StunGun {
  public:
    explicit StunGun(Pilot& pilot) : p_(pilot) {}

    // In hand with a charge left.
    bool armed();
    // After someone with it: nobody is run from meanwhile.
    bool disarming() const { return disarming_; }
    // Before a step at `object`: when an old person who is awake would see
    // the body there, takes the gun up and knocks him out; nothing when
    // there is no gun yet or no charge.
    void clearTheWay(const char* object);
    // Armed, and `hunter` is in range with nothing between: fire. True when
    // it is knocked out.
    bool fireAt(Hunter hunter);

  private:
    bool takeUp();
    bool inRange(Hunter hunter);
    std::optional<Vec3> firingSpot(Hunter hunter);

    Pilot& p_;
    bool disarming_ = false;
};

}  // namespace hh::autopilot
