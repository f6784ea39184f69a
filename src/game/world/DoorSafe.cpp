// The safe's door. Its screws come out with a screwdriver: held at the press,
// it opens the door and, held again, closes it. The door swings about its
// own centre and slides sideways along x so that it ends up beside the
// opening, hanging on its hinge.
#include "game/state/GameRun.h"
#include "game/world/DoorParts.h"
#include "game/world/Hints.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

namespace {
constexpr float kSlide = 1.34f;  // world x, scene units
}

class DoorSafe : public Behaviour {
  public:
    ObjectRef Player;
    bool Lock = false;
    bool Open = false;
    float Angle = -90;
    float AngleY = 0;
    float clickTime = 0;

    void onCreate() override {
        Player = findPlayer(*this);
        placed_ = transform().eulerAngles();
        AngleY = placed_.y;
    }
    void onPress() override {
        if (!kDoorReach.inReach(*this, Player)) return;
        if (globals(engine()).SelectObject == "Screwdriver")
            clickTime = time();
        else
            ShowHintText(gameObject().scene(), "Text12");
    }
    void onRelease() override {
        if (kDoorReach.release(*this, Player, clickTime)) OpenClose();
    }
    void OpenClose() {
        Open = !Open;
        transform().setEulerAngles({placed_.x, Open ? AngleY + Angle : AngleY, placed_.z});
        transform().translate({Open ? kSlide : -kSlide, 0, 0});
        playSoundAt(gameObject(), "Sound/safeclick", transform().position());
    }

  private:
    Vec3 placed_;
};

HH_SCRIPT(DoorSafe) {
    t.field("Player", &DoorSafe::Player);
    t.field("Lock", &DoorSafe::Lock);
    t.field("Open", &DoorSafe::Open);
    t.field("Angle", &DoorSafe::Angle);
    t.field("AngleY", &DoorSafe::AngleY);
    t.field("clickTime", &DoorSafe::clickTime);
    t.op("OpenClose", &DoorSafe::OpenClose);
}

}  // namespace hh::game
