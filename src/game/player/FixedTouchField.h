// The look area: a full-screen invisible UI image that measures how far the
// look finger moved since the previous frame.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace hh::game {

class FixedTouchField : public Behaviour {
  public:
    Vec2 TouchDist;   // pixels moved this frame, y up
    Vec2 PointerOld;  // pixels, y up
    int PointerId = -1;
    bool Pressed = false;

    void onCreate() override;
    void update() override;
};

}  // namespace hh::game
