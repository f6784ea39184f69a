// A car model driving away along the world x axis, gaining 3 units per
// second every second up to 60.
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"

namespace hh::game {

namespace {
constexpr float kTopSpeed = 60, kAcceleration = 3;
}

class bmwx5 : public Behaviour {
  public:
    float Speed = 0;  // scene units per second; the scene gives the start

    // At the cap the car skips a frame's move each time it is set back,
    // which is what the scene was tuned with.
    void update() override {
        if (Speed > kTopSpeed) {
            Speed = kTopSpeed;
            return;
        }
        Speed += kAcceleration * deltaTime();
        Vec3 p = transform().position();
        p.x += Speed * deltaTime();
        transform().setPosition(p);
    }
};

HH_SCRIPT(bmwx5) {
    t.field("Speed", &bmwx5::Speed);
}

}  // namespace hh::game
