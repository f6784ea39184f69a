// The metal grate. The crowbar must be in hand from the press to the release;
// once pried off it falls flat, loses its collider and stays down for good.
#include "game/state/GameRun.h"
#include "game/world/DoorParts.h"
#include "game/world/Hints.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"

namespace hh::game {

namespace {
constexpr float kDrop = 0.62f;  // scene units down when it falls
}

class DoorReshetka : public Behaviour {
  public:
    ObjectRef Player;
    bool Open = false;
    float Angle = 90;
    float AngleX = 0;
    float clickTime = 0;

    void onCreate() override {
        Player = findPlayer(*this);
        placed_ = transform().eulerAngles();
        AngleX = placed_.x;
    }
    void onPress() override {
        if (!kDoorReach.inReach(*this, Player)) return;
        if (holdingCrowbar())
            clickTime = time();
        else
            ShowHintText(gameObject().scene(), "Text20");
    }
    void onRelease() override {
        if (holdingCrowbar() && kDoorReach.release(*this, Player, clickTime)) OpenClose();
    }
    void OpenClose() {
        bool wasClosed = !Open;
        Open = !Open;
        if (wasClosed) {
            transform().setEulerAngles({AngleX + Angle, placed_.y, placed_.z});
            transform().translate({0, -kDrop, 0});
            if (auto* box = gameObject().getComponent<BoxCollider>()) box->setEnabled(false);
        }
        playSoundAt(gameObject(), "Sound/OpenMetal", transform().position());
    }

  private:
    bool holdingCrowbar() const { return globals(engine()).SelectObject == "Crowbar"; }
    Vec3 placed_;
};

HH_SCRIPT(DoorReshetka) {
    t.field("Player", &DoorReshetka::Player);
    t.field("Open", &DoorReshetka::Open);
    t.field("Angle", &DoorReshetka::Angle);
    t.field("AngleX", &DoorReshetka::AngleX);
    t.field("clickTime", &DoorReshetka::clickTime);
    t.op("OpenClose", &DoorReshetka::OpenClose);
}

}  // namespace hh::game
