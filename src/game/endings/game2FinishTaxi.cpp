// A vehicle crossing "final2" at a steady speed along x.
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"

namespace hh::game {

class game2FinishTaxi : public Behaviour {
  public:
    float Xpos = 0;
    float Speed = 0;  // scene units per second, from the scene

    void onCreate() override { Xpos = transform().position().x; }

    void update() override {
        Xpos += Speed * deltaTime();
        Vec3 p = transform().position();
        transform().setPosition({Xpos, p.y, p.z});
    }
};

HH_SCRIPT(game2FinishTaxi) {
    t.field("Xpos", &game2FinishTaxi::Xpos);
    t.field("Speed", &game2FinishTaxi::Speed);
}

}  // namespace hh::game
