// The warning icon of a camera zone: it pulses between 140 and 180 canvas
// units at 70 units a second so that it catches the eye.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Ui.h"

namespace hh::game {

namespace {
constexpr float kSmallest = 140;
constexpr float kLargest = 180;
constexpr float kGrowth = 70;  // canvas units per second
}  // namespace

class IcoCamera : public Behaviour {
  public:
    int State = 0;
    float Size = kSmallest;
    float SizePlus = 0;

    void onCreate() override { Size = kSmallest; }

    void update() override {
        if (auto* r = gameObject().getComponent<RectTransform>()) r->size = {Size, Size};
        if (Size <= kSmallest) SizePlus = kGrowth * deltaTime();
        if (Size >= kLargest) SizePlus = -kGrowth * deltaTime();
        Size += SizePlus;
    }
};

HH_SCRIPT(IcoCamera) {
    t.field("State", &IcoCamera::State);
    t.field("Size", &IcoCamera::Size);
    t.field("SizePlus", &IcoCamera::SizePlus);
}

}  // namespace hh::game
