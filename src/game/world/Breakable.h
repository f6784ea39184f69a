// The barrel and the box: broken with the axe into a heap of pieces, loudly
// enough to bring the grandmother, unless the scene keeps this one quiet.
#pragma once

#include "game/world/Obstacle.h"
#include "platform/core/Math.h"

namespace hh::game {

class Breakable : public Obstacle {
  public:
    bool SoundKick = true;

    void TakeObject() override;

  protected:
    Breakable(HintRequest hint, const char* debris, Vec3 debrisOffset)
        : Obstacle({TapRule{5.0f}, "Axe", "Text18", hint}), debris_(debris), debrisOffset_(debrisOffset) {}

  private:
    const char* debris_;
    Vec3 debrisOffset_;  // world axes, from the object
};

template <class T>
void describeBreakable(TypeBuilder<T>& t) {
    describeObstacle(t);
    t.template field<bool>("SoundKick", &Breakable::SoundKick);
    describeTakeObject(t);
}

}  // namespace hh::game
