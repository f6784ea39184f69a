// A camera zone on its own supply: the cut cable does not silence it.
#include "game/enemies/CameraZone.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class Zone2 : public Behaviour {
  public:
    void onCreate() override { hideOwnMeshes(*this); }
    void onTriggerEnter(GameObject& other) override { raiseCameraAlarm(*this, other, true); }
};

HH_SCRIPT(Zone2) {}

}  // namespace hh::game
