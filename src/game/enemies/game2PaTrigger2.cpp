// Chapter 2's alarm zone: no camera there, so no icon either.
#include "game/enemies/CameraZone.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class game2PaTrigger2 : public Behaviour {
  public:
    void onCreate() override { hideOwnMeshes(*this); }
    void onTriggerEnter(GameObject& other) override { raiseCameraAlarm(*this, other, false); }
};

HH_SCRIPT(game2PaTrigger2) {}

}  // namespace hh::game
