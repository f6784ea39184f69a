// The hint zones: invisible trigger volumes that speak once, when the player
// first walks in, and then remove themselves. Anything not tagged "Player"
// (an antagonist) passes through without using the zone up.
#pragma once

#include "platform/core/Behaviour.h"

namespace hh::game {

class HintZone : public Behaviour {
  public:
    void onCreate() override;
    void onTriggerEnter(GameObject& other) override;

  protected:
    virtual void speak() = 0;
};

}  // namespace hh::game
