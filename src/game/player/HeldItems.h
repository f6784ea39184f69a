// The items the player can hold: the exact values of the game state field
// SelectObject that every other script compares with, and the scene objects
// that belong to each (the model in the first-person hand and the model lying
// in the world). "" and any name not listed here are an empty hand.
#pragma once

#include <span>
#include <string_view>

#include "platform/core/Math.h"

namespace hh::game {

// What happens to an item beyond being shown in the hand.
enum class HeldRule {
    None,
    Pistol,    // shoot button and ammunition counter
    Code,      // the tablet shows the chapter's door code
    Wood,      // ground model kept hidden; used up once "set_wood" exists
    Consumed,  // used up once its counterpart exists (wheels, petrol)
    Meat,      // ground model kept hidden at the meat position for the dog
};

struct HeldItem {
    std::string_view name;    // the value of SelectObject
    std::string_view hand;    // "FPS_..." under the hand object
    std::string_view pose;    // the hand animator's bool
    std::string_view ground;  // "gm_...", the pick-up object
    Vec3 putDown;             // added to the drop point's world position
    HeldRule rule = HeldRule::None;
    // Rule Consumed: the scene object whose appearance uses the item up
    // ("" for the petrol can, which watches carBenzin instead).
    std::string_view counterpart = {};
};

// The 21 items, in the order of the hand models.
std::span<const HeldItem> heldItems();
// The row of `name` (case-sensitive), or null for an empty hand.
const HeldItem* findHeldItem(std::string_view name);

// The hand poses: the four bools of the hand's animator.
inline constexpr std::string_view kHandPoses[] = {"pistol", "keypos", "sawpos", "wood"};

}  // namespace hh::game
