#include "platform/ui/Ui.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh {

UiRect Canvas::safeRect() const {
    const float w = layoutWidth(), h = referenceSize.y;
    const float left = std::clamp(safeInsets_[0], 0.0f, w), top = std::clamp(safeInsets_[1], 0.0f, h);
    const float right = std::clamp(safeInsets_[2], 0.0f, w - left),
                bottom = std::clamp(safeInsets_[3], 0.0f, h - top);
    return {left, top, w - left - right, h - top - bottom};
}

namespace {

// Narrows the span [start, start + size) to the part inside the safe span;
// leaves it whole when it lies all in the cut-out.
void clipSpan(float& start, float& size, float safeStart, float safeSize) {
    float a = std::max(start, safeStart), b = std::min(start + size, safeStart + safeSize);
    if (b <= a) return;
    start = a;
    size = b - a;
}

}  // namespace

UiRect RectTransform::rect() const {
    // The parent rect: the nearest parent with a RectTransform, else the canvas
    // reference area (the UiSystem lays canvases out at the screen's aspect).
    UiRect parent{0, 0, 1280, 720};
    bool found = false;
    const Canvas* canvas = nullptr;
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (!found)
            if (auto* r = t->gameObject().getComponent<RectTransform>()) {
                parent = r->rect();
                found = true;
            }
        if (auto* c = t->gameObject().getComponent<Canvas>()) {
            if (!found) parent = {0, 0, c->layoutWidth(), c->referenceSize.y};
            canvas = c;
            break;
        }
    }
    // Along an axis not stretched across the whole parent, the part of the
    // parent outside the cut-out.
    if (canvas) {
        const UiRect safe = canvas->safeRect();
        if (!(anchorMin.x == 0 && anchorMax.x == 1)) clipSpan(parent.x, parent.w, safe.x, safe.w);
        if (!(anchorMin.y == 0 && anchorMax.y == 1)) clipSpan(parent.y, parent.h, safe.y, safe.h);
    }
    // A row shrinks along itself: an element's own shrink draws it in
    // towards the row's centre, not up or down.
    const float k = fitScale(), across = fitWidth > 0 ? parentFitScale() : k;
    float w = (anchorMax.x - anchorMin.x) * parent.w + size.x * k;
    float h = (anchorMax.y - anchorMin.y) * parent.h + size.y * k;
    float px = parent.x + lerpf(anchorMin.x, anchorMax.x, pivot.x) * parent.w + position.x * k;
    float py = parent.y + lerpf(anchorMin.y, anchorMax.y, pivot.y) * parent.h + position.y * across;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

float RectTransform::parentFitScale() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().getComponent<Canvas>()) return 1;
        if (auto* r = t->gameObject().getComponent<RectTransform>()) return r->fitScale();
    }
    return 1;
}

float RectTransform::fitScale() const {
    float k = parentFitScale();
    const RectTransform* parentRect = nullptr;
    for (Transform* t = transform().parent(); t && !parentRect; t = t->parent()) {
        if (t->gameObject().getComponent<Canvas>()) break;
        parentRect = t->gameObject().getComponent<RectTransform>();
    }
    if (fitWidth <= 0) return k;
    // The room the parent leaves, in the units of this element's own
    // shrink (its parent's): its rect, less a cut-out over it.
    UiRect room{0, 0, 1280, 720};
    const Canvas* canvas = nullptr;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if ((canvas = t->gameObject().getComponent<Canvas>())) break;
    if (parentRect)
        room = parentRect->rect();
    else if (canvas)
        room = {0, 0, canvas->layoutWidth(), canvas->referenceSize.y};
    if (canvas) {
        const UiRect safe = canvas->safeRect();
        clipSpan(room.x, room.w, safe.x, safe.w);
    }
    return k * std::min(1.0f, room.w / (fitWidth * k));
}

HH_COMPONENT(Canvas, "Canvas") {
    t.field("referenceSize", &Canvas::referenceSize);
    t.field("sortOrder", &Canvas::sortOrder);
}

HH_COMPONENT(RectTransform, "Rect") {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("position", &RectTransform::position);
    t.field("size", &RectTransform::size);
    t.field("fitWidth", &RectTransform::fitWidth);
    t.field("shown", &RectTransform::shown);
}

HH_COMPONENT(Image, "Image") {
    t.field("color", &Image::color);
    t.choice("sprite", &Image::sprite, {"plain", "rounded", "circle", "ring", "vignette"});
    t.field("cornerRadius", &Image::cornerRadius);
    t.field("ringWidth", &Image::ringWidth);
    t.field("raycastTarget", &Image::raycastTarget);
}

HH_COMPONENT(Label, "Label") {
    t.field("text", &Label::text);
    t.field("fontSize", &Label::fontSize);
    t.field("color", &Label::color);
    t.choice("align", &Label::align, {"left", "center", "right"});
    t.choice("valign", &Label::valign, {"top", "middle", "bottom"});
    t.field("wrap", &Label::wrap);
}

HH_COMPONENT(Button, "Button") {
    t.field("target", &Button::target);
    t.field("operation", &Button::operation);
    t.field("argument", &Button::argument);
    t.field("interactable", &Button::interactable);
    t.field("back", &Button::back);
}

HH_COMPONENT(Joystick, "Joystick") {
    t.field("radius", &Joystick::radius);
    t.field("color", &Joystick::color);
    t.property<Vec2>(
        "value", [](const Joystick& j) { return j.value(); }, [](Joystick& j, Vec2 v) { j.setValue(v); });
}

HH_COMPONENT(TouchArea, "TouchArea") {
    t.property<bool>(
        "pressed", [](const TouchArea& a) { return a.pressed(); }, [](TouchArea&, bool) {});
}

}  // namespace hh
