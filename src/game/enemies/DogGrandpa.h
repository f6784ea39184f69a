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

    DogGrandpa();
    void GoDefault() override;
    void GeneratePosition();

  protected:
    void setUp() override;
    void newTarget() override { GeneratePosition(); }
    void afterKickStep() override;
    void eatStep() override;
    // The meat lure, last in the frame.
    void lastStep() override;

  private:
    // The dark-key door's Lock; empty when there is no door to ask.
    std::optional<bool> doorLocked() const;
};

}  // namespace hh::game
