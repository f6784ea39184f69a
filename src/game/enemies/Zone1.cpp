// A camera zone fed by the power cable: once the cable is cut it sees nothing.
#include "game/enemies/CameraZone.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class Zone1 : public Behaviour {
  public:
    void onCreate() override { hideOwnMeshes(*this); }
    void onTriggerEnter(GameObject& other) override {
        if (globals(engine()).Camera01 == 0) raiseCameraAlarm(*this, other, true);
    }
};

HH_SCRIPT(Zone1) {}

}  // namespace hh::game
