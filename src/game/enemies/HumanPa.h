// The grandfather: guards his post and leaves it only when he sees the
// player, when a camera zone raises the alarm, or to follow up what he saw;
// after every search he walks back. Knocked out for 200 s by the stun gun.
#pragma once

#include "game/enemies/Antagonist.h"

namespace hh::game {

class HumanPa : public Antagonist {
  public:
    Vec3 DefaultPosition;  // the post

    HumanPa() { AngleSee = 150.0f; }
    void onCreate() override;
    void update() override;

    void SetAnimate(std::string AnimT) override;
    void GoDefault();

  protected:
    Vec3& positionGo() override;
    Vec3& positionOld() override;
    int& seeFlag() override;
    float stunSeconds() const override { return 200.0f; }
    void idle() override { SetAnimate("idle"); }
    void onStuck() override;

  private:
    void alarmStep();
    void walkStep();
    void searchStep();
    void attackStep();
};

}  // namespace hh::game
