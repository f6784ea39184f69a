// Pieces the door and lock scripts share: their reach, who counts as an
// antagonist, and how their sounds are started.
#pragma once

#include <string_view>

#include "game/world/TapRule.h"
#include "platform/core/Math.h"

namespace hh {
class GameObject;
}  // namespace hh

namespace hh::game {

// Doors, the safe and the grate answer taps from this far.
inline constexpr TapRule kDoorReach{4.0f};
// The keypad's buttons and the power cable need the player right at them.
inline constexpr TapRule kPanelReach{3.0f};

// Doors open for every antagonist's body, whatever it is.
bool isBot(const GameObject& other);

// Starts a sound template in the scene of `from`, at a world position or
// where the template puts it.
void playSoundAt(GameObject& from, std::string_view resource, const Vec3& position);
void playSound(GameObject& from, std::string_view resource);

}  // namespace hh::game
