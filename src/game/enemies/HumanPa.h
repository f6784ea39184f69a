// The grandfather: guards his post and leaves it only when he sees the
// player, when a camera zone raises the alarm, or to follow up what he saw;
// after every search he walks back. Knocked out for 200 s by the stun gun.
#pragma once

#include "game/enemies/Antagonist.h"

namespace hh::game {

class HumanPa : public Antagonist {
  public:
    Vec3 DefaultPosition;  // the post

    HumanPa();
    void GoDefault() override;

  protected:
    void setUp() override;
    // Where the grandmother would pick a new landmark, he goes back to his post.
    void newTarget() override { positionGo() = DefaultPosition; }
    void beforeStateStep() override;
    void walkStep() override;
};

}  // namespace hh::game
