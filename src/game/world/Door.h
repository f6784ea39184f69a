// The hinged door, and the base of the chapter-2 door that has power in it.
//
// A locked door opens for its key and stays unlocked from then on; the
// antagonists open any closed door they walk into, locked or not, without
// unlocking it, so a player without the key can then not close it again.
#pragma once

#include <string>

#include "game/world/DoorLeaf.h"

namespace hh::game {

class Door : public DoorLeaf {
  public:
    bool Lock = false;
    std::string LockNameKey;  // the item that unlocks it: "KeyDark", "KeyGreen", "KeyRed"
    float AngleY = 0;         // yaw when closed, taken on creation
    std::string typeGO;       // "door" for the door's own sound, anything else the other one

    Door();
    void onPress() override;
    void onTriggerEnter(GameObject& other) override { letIn(other); }
    void onContact(GameObject& other) override { letIn(other); }
    void OpenClose() override;

  private:
    void letIn(GameObject& other);
};

template <class T>
void describeDoor(TypeBuilder<T>& t) {
    describeDoorLeaf(t);
    t.template field<bool>("Lock", &Door::Lock);
    t.template field<std::string>("LockNameKey", &Door::LockNameKey);
    t.template field<float>("AngleY", &Door::AngleY);
    t.template field<std::string>("typeGO", &Door::typeGO);
}

}  // namespace hh::game
