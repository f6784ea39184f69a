// Removes its object once its countdown runs out: what the screws set loose
// (a lid, a door) and the debris of broken things drop for a while and vanish.
#pragma once

#include "platform/core/Behaviour.h"

namespace hh::game {

class Destroy : public Behaviour {
  public:
    float DestroyTimer = 2.0f;  // seconds left

    void update() override;
};

}  // namespace hh::game
