// What the player's camera feels, handed to the screen effects on the same
// object: colour drains while an antagonist sees the player, and the picture
// flushes red for a moment when the blood overlay comes up (a catch).
#include <algorithm>

#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneComponents.h"

namespace hh::game {

namespace {
constexpr float kAlarmRise = 1.5f;  // per second, to full when seen
constexpr float kAlarmFall = 0.4f;  // per second, back when no longer seen
constexpr float kPulseSeconds = 1.4f;
}  // namespace

class CameraFeel : public Behaviour {
  public:
    float alarm = 0;
    float pulse = 0;

    void update() override {
        const VariblesGlobal& v = globals(engine());
        const bool seen = v.MaSee == 1 || v.PaSee == 1 || v.DogSee == 1;
        const float dt = deltaTime();
        alarm = seen ? std::min(1.0f, alarm + kAlarmRise * dt) : std::max(0.0f, alarm - kAlarmFall * dt);
        if (v.tCanvasBlood == 1 && !blood_) pulse = 1;
        blood_ = v.tCanvasBlood == 1;
        pulse = std::max(0.0f, pulse - dt / kPulseSeconds);
        if (auto* e = gameObject().getComponent<ScreenEffects>()) {
            e->alarm = alarm;
            // a quick flush, then a slower fade
            e->pulse = pulse * pulse * (3 - 2 * pulse);
        }
    }

  private:
    bool blood_ = false;
};

HH_SCRIPT(CameraFeel) {
    t.field("alarm", &CameraFeel::alarm);
    t.field("pulse", &CameraFeel::pulse);
}

}  // namespace hh::game
