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
    // A zone that shows `message` in the hint box (ShowHint).
    explicit HintZone(const char* message = nullptr) : message_(message) {}
    virtual void speak();

  private:
    const char* message_;
};

}  // namespace hh::game
