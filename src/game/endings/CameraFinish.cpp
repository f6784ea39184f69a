// The camera of "final": two crashes as the car breaks out, then a slow turn
// after it that overshoots to 95 degrees and settles back to 90.
#include "game/endings/Escape.h"
#include "platform/core/Reflect.h"

namespace hh::game {

namespace {
// The quaternion's y for a pure yaw is sin(yaw / 2): 60 and about 94.6 degrees.
constexpr float kPastSixty = 0.5f, kPastNinetyFour = 0.735f;
}  // namespace

class CameraFinish : public Behaviour {
  public:
    float Angle = 0;  // the yaw the camera turns towards; the scene gives the first
    float Speed = 0.3f;
    int State = 0;
    int State2 = 0;  // the first crash has played
    int State3 = 0;  // the second crash has played
    float Time1 = 3.0f;
    float Time2 = 1.1f;

    void update() override {
        const float dt = deltaTime();
        Time1 -= dt;
        Time2 -= dt;
        Scene& scene = gameObject().scene();
        if (Time2 < 0 && State2 == 0) {
            State2 = 1;
            scene.instantiate("Sound/SoundBoxCrash", transform().position(), Quat::identity());
        }
        if (Time2 < -0.5f && State3 == 0) {
            State3 = 1;
            scene.instantiate("Sound/SoundBoxCrash2", transform().position(), Quat::identity());
        }
        if (Time1 > 0) return;
        transform().setRotation(Quat::slerp(transform().rotation(), Quat::euler({0, Angle, 0}), dt * Speed));
        const float y = transform().rotation().y;
        if (y < kPastSixty && State == 0) {
            Angle = 95;
            Speed = 0.9f;
            State = 1;
        }
        if (y > kPastNinetyFour && State == 1) {
            Angle = 90;
            Speed = 0.9f;
            State = 2;
        }
    }
};

HH_SCRIPT(CameraFinish) {
    t.field("Angle", &CameraFinish::Angle);
    t.field("Speed", &CameraFinish::Speed);
    t.field("State", &CameraFinish::State);
    t.field("State2", &CameraFinish::State2);
    t.field("State3", &CameraFinish::State3);
    t.field("Time1", &CameraFinish::Time1);
    t.field("Time2", &CameraFinish::Time2);
}

}  // namespace hh::game
