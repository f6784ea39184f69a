// The show-me button of a hidden player: leaves the hiding spot.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace hh::game {

class ShowMe : public Behaviour {
  public:
    ObjectRef Cam;  // the hiding spot's camera, given by the spot

    void ShowMePls();
};

}  // namespace hh::game
