// A lamp that pulses on an 8-second cycle: it dims from grey to black in
// the first second, stays dark, and comes back in the last second.
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneComponents.h"

namespace hh::game {

namespace {
constexpr float kHalfCycle = 4.0f;
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1}, kBlack{0, 0, 0, 1};

// Rises from 0 to `length`, falls back to 0, and again.
float pingPong(float t, float length) {
    float m = std::fmod(t, 2 * length);
    return m <= length ? m : 2 * length - m;
}
}  // namespace

class LightChange : public Behaviour {
  public:
    Color lerpedColor{1, 1, 1, 1};

    void update() override {
        const float f = std::min(1.0f, pingPong(time(), kHalfCycle));
        lerpedColor = {lerpf(kGrey.r, kBlack.r, f), lerpf(kGrey.g, kBlack.g, f), lerpf(kGrey.b, kBlack.b, f),
                       1};
        if (auto* lamp = gameObject().getComponent<Light>()) lamp->color = lerpedColor;
    }
};

HH_SCRIPT(LightChange) {
    t.field("lerpedColor", &LightChange::lerpedColor);
}

}  // namespace hh::game
