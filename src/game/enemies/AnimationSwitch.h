// The antagonists' animators, and those of their stand-ins in the bad ending,
// keep exactly one bool true: the animation playing.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace hh::game {

// The bools of the old people's animators and of the dogs', in the order in
// which a switch clears them.
inline constexpr std::array<const char*, 5> kOldPeopleBools{"die", "search", "idle", "attack", "walk"};
inline constexpr std::array<const char*, 5> kDogBools{"isIdle", "isWalking", "isWalking2", "isAttacking",
                                                      "isEat"};

// Switches `anim` on and the rest of `all` off; asking again for the one
// already on (`current`) changes nothing and returns false.
inline bool switchAnimation(const Behaviour& self, std::string& current, std::string_view anim,
                            std::span<const char* const> all) {
    if (anim == current) return false;
    current = std::string(anim);
    if (Animator* a = self.gameObject().getComponent<Animator>()) {
        for (const char* b : all) a->setBool(b, false);
        a->setBool(anim, true);
    }
    return true;
}

}  // namespace hh::game
