// The screen-space user interface: a canvas 720 units high and as wide as the
// screen's aspect gives (1280 at 16:9, 1600 at 20:9, 960 at 4:3), scaled to
// the screen (landscape), rects with anchors, images, labels, buttons, the
// fixed joystick and the invisible look area.
//
// Canvas units: origin at the top left, y down; anchors and pivots are
// fractions of the parent rect (0,0 top left, 1,1 bottom right). A rect's
// width is (anchorMax.x - anchorMin.x) * parent width + size.x; its pivot sits
// at the anchors' point (lerped by the pivot) plus `position`.
//
// The safe area: along an axis on which a rect is stretched across the whole
// of its parent (anchors 0 and 1) it covers the parent whole, cut-out
// included (backgrounds, the look area, a panel's dimming); along any other
// it lays out in the part of the parent outside the cut-out, so buttons, the
// joystick and the HUD anchored to an edge keep out of it.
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
    // The part of the canvas out of the screen's cut-out (set by the UI
    // system from the safe area): every element not stretched across the
    // whole of its parent lays out inside it (see RectTransform).
    UiRect safeRect() const;
    void setSafeInsets(float left, float top, float right, float bottom) {
        safeInsets_[0] = left;
        safeInsets_[1] = top;
        safeInsets_[2] = right;
        safeInsets_[3] = bottom;
    }

  private:
    float layoutWidth_ = 0;
    float safeInsets_[4] = {0, 0, 0, 0};  // canvas units: left, top, right, bottom
};

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};
    // The width in canvas units a row of elements needs around its parent's
    // centre (0: no such need). On a screen whose parent is narrower (a 4:3
    // tablet's canvas is 960 units wide, less a cut-out), this element shrinks
    // by the ratio, with its offset from its anchors and everything in it, so
    // each element of the row given the same width keeps its place in it.
    float fitWidth = 0;
    // Drawn and touched, with everything below it, only while shown. Unlike
    // a deactivated object a hidden one keeps running and can be found by
    // name: a script can put a piece of the screen out of sight for a while
    // without the scripts that look it up or show it noticing.
    bool shown = true;
    // The rect in canvas units, computed from the parents' rects.
    UiRect rect() const;
    // How much this element and its parents shrink together by fitWidth (1:
    // not at all); sizes drawn inside it (fonts, corners) shrink by as much.
    float fitScale() const;

  private:
    float parentFitScale() const;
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
