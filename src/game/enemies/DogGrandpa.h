// The grandfather's dog: shadows the grandfather until the chapter-2 trigger
// is passed, then patrols its four points (two while the dark-key door is
// locked). It sees farther to the side, runs at 9 after a sighting, bites
// within 2, is stunned for 5 s, and cannot resist meat.
#pragma once

#include <optional>

#include "game/enemies/Antagonist.h"

namespace hh::game {

class DogGrandpa : public Antagonist {
  public:
    ObjectRef GrandPA;
    ObjectRef gm_meat;
    ObjectRef doorKeyDark;
    Vec3 DogPos1, DogPos2, DogPos3, DogPos0;
    float TimerEat = 0;

    DogGrandpa() {
        TimerAttack = 1.5f;
        AngleSee = 210.0f;
    }
    void onCreate() override;
    void update() override;

    void SetAnimate(std::string AnimT) override;
    void GoDefault();
    void GeneratePosition();

  protected:
    Vec3& positionGo() override;
    Vec3& positionOld() override;
    int& seeFlag() override;
    float stunSeconds() const override { return 5.0f; }
    void idle() override { SetAnimate("isIdle"); }
    void onStuck() override { GeneratePosition(); }

  private:
    void sightStep();
    void walkStep();
    void stopStep();
    void attackStep();
    void afterBiteStep();
    void eatStep();
    void meatStep();
    void setSpeed(float metresPerSecond);
    // The dark-key door's Lock; empty when there is no door to ask.
    std::optional<bool> doorLocked() const;
};

}  // namespace hh::game
