// The grandmother: walks between the landmarks of the house or the yard, runs
// to noises, sees the player with her view cone, chases, catches and knocks
// the view over, and is knocked out for two minutes by the stun gun.
#pragma once

#include <string>

#include "game/enemies/Antagonist.h"

namespace hh::game {

class HumanMa : public Antagonist {
  public:
    std::string sceneName;

    HumanMa() { AngleSee = 130.0f; }
    void onCreate() override;
    void update() override;

    void SetAnimate(std::string AnimT) override;
    void GoDefault();
    void GeneratePosition();

  protected:
    Vec3& positionGo() override;
    Vec3& positionOld() override;
    int& seeFlag() override;
    float stunSeconds() const override { return 120.0f; }
    void idle() override { SetAnimate("idle"); }
    void onStuck() override { GeneratePosition(); }

  private:
    void walkStep();
    void searchStep();
    void attackStep();
};

}  // namespace hh::game
