// The door behind the keypad. Until the code has been typed a tap on it does
// nothing at all, not even a sound; the antagonists never open it.
#pragma once

#include <string>

#include "game/world/DoorLeaf.h"

namespace hh::game {

class DoorCode : public DoorLeaf {
  public:
    bool Lock = false;
    std::string LockNameKey;
    float AngleY = 0;

    DoorCode();
    void OpenClose() override;
};

}  // namespace hh::game
