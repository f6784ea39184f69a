#include "game/player/FixedTouchField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Ui.h"

namespace hh::game {

void FixedTouchField::onCreate() {
    // Invisible, and still in the way of touches.
    if (auto* image = gameObject().getComponent<Image>()) image->color.a = 0;
}

// The engine's look area follows the one pointer that went down on it, a
// finger or the desktop mouse alike, so there is no touch list to index and
// no separate mouse path. Its figures are canvas pixels with y down; the
// look turns the view up for a finger moving up, so y is flipped here.
void FixedTouchField::update() {
    auto* area = gameObject().getComponent<TouchArea>();
    Pressed = area && area->pressed();
    if (!Pressed) {
        TouchDist = {};
        return;
    }
    PointerId = 0;
    TouchDist = {area->delta().x, -area->delta().y};
    PointerOld = {area->pointer().x, -area->pointer().y};
}

HH_SCRIPT(FixedTouchField) {
    t.field("TouchDist", &FixedTouchField::TouchDist);
    t.field("PointerOld", &FixedTouchField::PointerOld);
    t.field("PointerId", &FixedTouchField::PointerId);
    t.field("Pressed", &FixedTouchField::Pressed);
}

}  // namespace hh::game
