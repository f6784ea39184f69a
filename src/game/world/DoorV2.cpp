// A door hinged about its horizontal axis (a hatch, a flap). A locked one
// never opens for the player; an antagonist bumping into it flips it either
// way, so one running into an open hatch slams it shut.
#include "game/world/DoorParts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class DoorV2 : public Behaviour {
  public:
    ObjectRef Player;
    bool Lock = false;
    bool Open = false;
    float Angle = 90;  // degrees of pitch added when open
    float AngleX = 0;  // pitch when closed, taken on creation
    float clickTime = 0;

    void onCreate() override {
        Player = findPlayer(*this);
        placed_ = transform().eulerAngles();
        AngleX = placed_.x;
    }
    void onPress() override {
        if (!Lock) kDoorReach.press(*this, Player, clickTime);
    }
    void onRelease() override {
        if (!Lock && kDoorReach.release(*this, Player, clickTime)) OpenClose();
    }
    void onContact(GameObject& other) override {
        if (isBot(other)) OpenClose();
    }
    void OpenClose() {
        Open = !Open;
        transform().setEulerAngles({Open ? AngleX + Angle : AngleX, placed_.y, placed_.z});
    }

  private:
    Vec3 placed_;
};

HH_SCRIPT(DoorV2) {
    t.field("Player", &DoorV2::Player);
    t.field("Lock", &DoorV2::Lock);
    t.field("Open", &DoorV2::Open);
    t.field("Angle", &DoorV2::Angle);
    t.field("AngleX", &DoorV2::AngleX);
    t.field("clickTime", &DoorV2::clickTime);
    t.op("OpenClose", &DoorV2::OpenClose);
}

}  // namespace hh::game
