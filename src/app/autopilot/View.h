// Looking and tapping: the look finger dragged on the look area turns the
// view, and a tap touches the screen where an object is seen.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace hh {
class GameObject;
}

namespace hh::autopilot {

struct Pilot;

class View {
  public:
    explicit View(Pilot& pilot) : p_(pilot) {}

    float yaw() const;    // the body's, degrees
    float pitch() const;  // the camera's, degrees, up positive
    // Drags the look finger by the pixels that turn the view by these
    // degrees (as far as one frame's drag goes); the look area takes it in
    // the next frame.
    void drag(float dYaw, float dPitch);
    void releaseLook();
    // Turns the view onto a point, standing still, for up to four seconds,
    // until within `within` degrees of it; cut short when someone sees the
    // player, unless it is `whileSeen` (aiming at them).
    void face(Vec3 target, float within = 3.0f, bool whileSeen = false);
    // A tap on an object as the player gives it: face it, touch where it is
    // seen, lift the finger a frame later. True when the touch reached it.
    bool tap(GameObject& object, const std::string& label);

  private:
    bool keepsRoom(Vec2 at) const;
    bool findLookHome();

    Pilot& p_;
    Vec2 home_;  // where the look finger goes down
};

}  // namespace hh::autopilot
