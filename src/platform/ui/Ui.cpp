#include "platform/ui/Ui.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh {

UiRect RectTransform::rect() const {
    // The parent rect: the nearest parent with a RectTransform, else the canvas
    // reference area (the UiSystem lays canvases out at the screen's aspect).
    UiRect parent{0, 0, 1280, 720};
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* r = t->gameObject().getComponent<RectTransform>()) {
            parent = r->rect();
            break;
        }
        if (auto* c = t->gameObject().getComponent<Canvas>()) {
            parent = {0, 0, c->layoutWidth(), c->referenceSize.y};
            break;
        }
    }
    float w = (anchorMax.x - anchorMin.x) * parent.w + size.x;
    float h = (anchorMax.y - anchorMin.y) * parent.h + size.y;
    float px = parent.x + lerpf(anchorMin.x, anchorMax.x, pivot.x) * parent.w + position.x;
    float py = parent.y + lerpf(anchorMin.y, anchorMax.y, pivot.y) * parent.h + position.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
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
