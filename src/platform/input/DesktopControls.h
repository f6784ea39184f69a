// The desktop's stand-ins for the on-screen controls: the movement keys
// (W/A/S/D and the arrows) held down make the joystick's vector, a drag
// with the right mouse button held is a drag on the look area, and Escape
// is the phone's back button.
#pragma once

#include <array>

#include "platform/core/Math.h"
#include "platform/input/InputEvents.h"

namespace hh::input {

class DesktopControls {
  public:
    // Takes the key and look-drag events; false for any other event, which
    // the caller handles itself.
    bool take(const InputEvent& event);
    // A press of the back button: the system's back key, or Escape (not a
    // key's repeat).
    static bool isBack(const InputEvent& event);
    // The joystick vector of the keys held now: x right, y forward, each
    // -1, 0 or 1 (opposite keys cancel).
    Vec2 stick() const;
    // The look drag in pixels gathered since the previous call.
    Vec2 takeLookDrag();

  private:
    bool held(Key a, Key b) const { return held_[index(a)] || held_[index(b)]; }
    static constexpr size_t index(Key k) { return static_cast<size_t>(k); }

    std::array<bool, kKeyCount> held_{};
    Vec2 lookDrag_;
};

}  // namespace hh::input
