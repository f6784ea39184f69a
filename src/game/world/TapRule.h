// The one rule by which every interactable answers a touch: the finger must
// go down and come up on the object within a short time (a tap, not a drag),
// and the player must be within the object's reach at both moments.
//
//   press:   distance(player, object) <= reach  ->  clickTime = now
//   release: now - clickTime <= 0.3 s, not on the drop button (guarded
//            scripts only), and distance still <= reach  ->  the action
//
// Both limits count as inside. World objects add their own conditions to the
// press (the right item in hand) and call their own action on success.
#pragma once

#include "game/world/Hints.h"
#include "platform/core/Handle.h"

namespace hh {
class Behaviour;
class Engine;
}  // namespace hh

namespace hh::game {

inline constexpr float kTapWindow = 0.3f;  // seconds from press to release

class TapRule {
  public:
    constexpr explicit TapRule(float reach, bool dropGuard = false) : reach_(reach), dropGuard_(dropGuard) {}

    float reach() const { return reach_; }
    bool dropGuard() const { return dropGuard_; }

    // True when `player` is within reach of `self`'s object. A missing player
    // is never in reach.
    bool inReach(const Behaviour& self, const ObjectRef& player) const;
    // The press test: records the game time in `clickTime` when in reach.
    bool press(const Behaviour& self, const ObjectRef& player, float& clickTime) const;
    // The release test. `clickUI` (the guarded scripts' field) is recomputed
    // first when the rule has the drop-button guard.
    bool release(const Behaviour& self, const ObjectRef& player, float clickTime,
                 bool* clickUI = nullptr) const;

  private:
    float reach_;
    bool dropGuard_;
};

// The press of the objects that need an item in hand: in reach with it, the
// press counts; in reach without it, the hint box asks for it. Out of reach,
// nothing at all.
bool pressWithTool(const Behaviour& self, const ObjectRef& player, float& clickTime, const TapRule& rule,
                   bool toolInHand, HintRequest request, const char* message);

// The release that is happening now ended on the drop button "IcoDropDown":
// the pointer is over the UI and that button is the selected element.
bool releaseOnDropButton(const Engine& engine);

// The player's body, "FPSController", for the scripts' Player field.
ObjectRef findPlayer(const Behaviour& self);

}  // namespace hh::game
