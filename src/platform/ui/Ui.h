// The screen-space user interface: a canvas laid out at 1280x720 and scaled
// to the screen (landscape), rects with anchors, images, labels, buttons, the
// fixed joystick and the invisible look area.
//
// Canvas units: origin at the top left, y down; anchors and pivots are
// fractions of the parent rect (0,0 top left, 1,1 bottom right). A rect's
// width is (anchorMax.x - anchorMin.x) * parent width + size.x; its pivot sits
// at the anchors' point (lerped by the pivot) plus `position`.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class Canvas : public Component {
  public:
    Vec2 referenceSize{1280, 720};
    int sortOrder = 0;
    // Canvas units across: the reference height scaled to the screen, so the
    // width follows the screen's aspect (set by the UI system).
    float layoutWidth() const { return layoutWidth_ > 0 ? layoutWidth_ : referenceSize.x; }
    void setLayoutWidth(float w) { layoutWidth_ = w; }

  private:
    float layoutWidth_ = 0;
};

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};
    // Drawn and touched, with everything below it, only while shown. Unlike
    // a deactivated object a hidden one keeps running and can be found by
    // name: a script can put a piece of the screen out of sight for a while
    // without the scripts that look it up or show it noticing.
    bool shown = true;
    // The rect in canvas units, computed from the parents' rects.
    UiRect rect() const;
};

class Image : public Component {
  public:
    Color color{1, 1, 1, 1};
    std::string sprite = "plain";  // plain, rounded, circle, ring, vignette
    float cornerRadius = 8;
    float ringWidth = 4;
    bool raycastTarget = true;
};

class Label : public Component {
  public:
    std::string text;
    float fontSize = 28;
    Color color{1, 1, 1, 1};
    std::string align = "left";  // left, center, right
    std::string valign = "top";  // top, middle, bottom
    bool wrap = true;
};

// Calls `operation` on the first component of `target` that has it (with
// `argument` when given: a number if it reads as one, else the text). A
// `back` button is also what the back button presses (a phone's back key,
// Escape on desktop): the top-most one a finger could press now.
class Button : public Component {
  public:
    ObjectRef target;
    std::string operation;
    std::string argument;
    bool interactable = true;
    bool back = false;
    bool pressed() const { return pressed_; }

  private:
    friend class UiSystem;
    bool pressed_ = false;
};

// A fixed on-screen stick. Its value has each component in -1..1, x right,
// y up (forward); the knob travels `radius` canvas units.
class Joystick : public Component {
  public:
    float radius = 90;
    Color color{1, 1, 1, 0.35f};
    Vec2 value() const { return held_ ? value_ : keys_; }
    void setValue(Vec2 v) {
        value_ = v;
        held_ = v.x != 0 || v.y != 0;
    }
    // Whether setValue(v) would change nothing.
    bool holds(Vec2 v) const { return value_.x == v.x && value_.y == v.y && held_ == (v.x != 0 || v.y != 0); }

  private:
    friend class UiSystem;
    Vec2 value_;
    Vec2 keys_;
    bool held_ = false;
};

// An invisible area that follows one finger: where it went down, whether it
// is held, and how far it moved this frame (pixels of the reference canvas).
// The desktop's right-button drag holds it too, in the frames it moves.
class TouchArea : public Component {
  public:
    bool pressed() const { return pressed_ || dragged_; }
    Vec2 pointer() const { return pointer_; }
    Vec2 delta() const { return delta_; }

  private:
    friend class UiSystem;
    bool pressed_ = false;
    bool dragged_ = false;  // by the desktop's look drag, this frame
    Vec2 pointer_;
    Vec2 delta_;
};

}  // namespace hh
