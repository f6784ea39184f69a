// The show-me button of a hidden player: leaves the hiding spot.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh::game {

class ShowMe : public Behaviour {
  public:
    ObjectRef Cam;  // the hiding spot's camera, given by the spot
    // The player's body and where it stood when it climbed in, given by the
    // spot: the body steps out there. Meanwhile an antagonist searching at
    // the door walks through where it stands, and can push it through the
    // thin door into the cabinet, where nothing lets it out again.
    ObjectRef Player;
    Vec3 climbedInAt;

    void ShowMePls();
};

}  // namespace hh::game
