// The door behind the keypad. Until the code has been typed a tap on it does
// nothing at all, not even a sound; the antagonists never open it.
#include <string>

#include "game/state/GameRun.h"
#include "game/world/DoorParts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class DoorCode : public Behaviour {
  public:
    ObjectRef Player;
    bool Lock = false;
    std::string LockNameKey;
    bool Open = false;
    float Angle = 90;
    float AngleY = 0;
    float clickTime = 0;

    void onCreate() override {
        Player = findPlayer(*this);
        placed_ = transform().eulerAngles();
        AngleY = placed_.y;
    }
    void onPress() override { kDoorReach.press(*this, Player, clickTime); }
    void onRelease() override {
        if (kDoorReach.release(*this, Player, clickTime)) OpenClose();
    }
    void OpenClose() {
        if (globals(engine()).CODEnumberGenerateOpen != "OPEN") return;
        Open = !Open;
        transform().setEulerAngles({placed_.x, Open ? AngleY + Angle : AngleY, placed_.z});
        playSoundAt(gameObject(), "Sound/SoundDoor2", transform().position());
    }

  private:
    Vec3 placed_;
};

HH_SCRIPT(DoorCode) {
    t.field("Player", &DoorCode::Player);
    t.field("Lock", &DoorCode::Lock);
    t.field("LockNameKey", &DoorCode::LockNameKey);
    t.field("Open", &DoorCode::Open);
    t.field("Angle", &DoorCode::Angle);
    t.field("AngleY", &DoorCode::AngleY);
    t.field("clickTime", &DoorCode::clickTime);
    t.op("OpenClose", &DoorCode::OpenClose);
}

}  // namespace hh::game
