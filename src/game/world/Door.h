// The hinged door, and the base of the chapter-2 door that has power in it.
//
// A locked door opens for its key and stays unlocked from then on; the
// antagonists open any closed door they walk into, locked or not, without
// unlocking it, so a player without the key can then not close it again.
#pragma once

#include <string>

#include "game/world/DoorParts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class Door : public Behaviour {
  public:
    ObjectRef Player;
    bool Lock = false;
    std::string LockNameKey;  // the item that unlocks it: "KeyDark", "KeyGreen", "KeyRed"
    bool Open = false;
    float Angle = 90;  // degrees of yaw added when open
    float AngleY = 0;  // yaw when closed, taken on creation
    float clickTime = 0;
    std::string typeGO;  // "door" for the door's own sound, anything else the other one

    void onCreate() override;
    void onPress() override;
    void onRelease() override;
    void onTriggerEnter(GameObject& other) override { letIn(other); }
    void onContact(GameObject& other) override { letIn(other); }
    void OpenClose();

  protected:
    void remember();
    void turn(bool open);

  private:
    void letIn(GameObject& other);
    Vec3 placed_;  // the angles it was placed with
};

template <class T>
void describeDoor(TypeBuilder<T>& t) {
    t.template field<ObjectRef>("Player", &Door::Player);
    t.template field<bool>("Lock", &Door::Lock);
    t.template field<std::string>("LockNameKey", &Door::LockNameKey);
    t.template field<bool>("Open", &Door::Open);
    t.template field<float>("Angle", &Door::Angle);
    t.template field<float>("AngleY", &Door::AngleY);
    t.template field<float>("clickTime", &Door::clickTime);
    t.template field<std::string>("typeGO", &Door::typeGO);
    t.op("OpenClose", static_cast<void (T::*)()>(&T::OpenClose));
}

}  // namespace hh::game
