// The UI event system and the way touches reach the world.
//
// Each finger is its own pointer from the moment it goes down to the moment
// it is lifted (a phone reports several at once; on desktop the left mouse
// button is one more). It belongs to the top-most element it went down on (a
// button, the joystick, the look area) until it is lifted, wherever it moves:
// the walking thumb may slide over the look area without looking, a finger
// that went down on a button never looks. A control held by one finger
// ignores the others that land on it, and the next of them still down takes
// it over when that finger lifts, so lifting one finger never lets go of a
// control another one holds.
//
// A finger that goes down also reaches the world, unless the joystick took
// it (the walking thumb never taps what is seen behind the stick): the
// picker the application gives (the physics system's, a ray from the active
// camera through the point) names the collider there, and the behaviours of
// its object get onPress. The release goes to the object that got the
// press, wherever the finger is then.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/InputEvents.h"
#include "platform/ui/Ui.h"

namespace hh {

class UiSystem : public EngineSystem {
  public:
    // A screen pixel (on a screen of the given size in pixels) to the object
    // whose collider is seen there, or null. The application connects it to
    // the physics world; without one, presses reach only the UI.
    using WorldPicker = std::function<GameObject*(Vec2 pixel, Vec2 screenSize)>;

    explicit UiSystem(Engine& engine) : engine_(engine) {}

    void setScreenSize(int width, int height);
    // The screen's edges a cut-out takes, in pixels (see input::SafeArea).
    void setSafeArea(const input::SafeArea& area);
    const input::SafeArea& safeArea() const { return safeArea_; }
    Vec2 screenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Canvas units per screen pixel and back.
    float scale() const { return scale_; }
    Vec2 toCanvas(Vec2 screen) const { return screen * (1.0f / scale_); }
    Vec2 toScreen(Vec2 canvas) const { return canvas * scale_; }
    // The canvas root rect in canvas units (width follows the screen's aspect).
    UiRect canvasRect() const { return {0, 0, static_cast<float>(width_) / scale_, 720.0f}; }

    void setWorldPicker(WorldPicker p) { picker_ = std::move(p); }
    // Queues an event for the next frame's input step.
    void push(const input::InputEvent& e) { queue_.push_back(e); }
    // Forgets what is queued: a replay hands each frame exactly the events
    // the recorded frame took.
    void dropQueued() { queue_.clear(); }
    // Sees, at each input step, every event the step is about to take (a
    // recording of the session).
    using InputTap = std::function<void(const std::vector<input::InputEvent>&)>;
    void setInputTap(InputTap tap) { tap_ = std::move(tap); }

    // The top-most raycast target under a screen point, or null.
    GameObject* elementAt(Vec2 screen) const;
    // elementAt() of each point, in order, with one walk of the screen.
    std::vector<GameObject*> elementsAt(std::span<const Vec2> screens) const;
    bool isPointerOverUI(Vec2 screen) const { return elementAt(screen) != nullptr; }
    // The button pressed last; it stays selected after its release, until a
    // press lands anywhere else.
    GameObject* selected() const { return selected_.get(); }
    // The screen-pixel centre of a UI element, for scripted clicks.
    bool screenCenterOf(GameObject& element, Vec2& out) const;
    // The object that got the last world press (what a tap reached).
    GameObject* lastWorldPress() const { return lastWorldPress_.get(); }
    // Screen pixels of the latest pointer event (down, move or up): inside a
    // press or release handler, where that finger is.
    Vec2 pointerPosition() const { return pointer_; }

    // The back button: clicks the top-most interactable back button (see
    // Button) that a finger could press now, one not covered by anything
    // drawn over it; false when there is none (nothing happens).
    bool pressBack();

    void input(float dt) override;
    void sceneUnloading(Scene&) override;

  private:
    struct Finger {
        input::FingerId id;
        ObjectRef ui;     // the element that took the finger, if any
        ObjectRef world;  // the object that got the world press
        Vec2 last;        // screen pixels
    };
    void down(input::FingerId id, Vec2 screen);
    void move(input::FingerId id, Vec2 screen, Vec2 delta);
    void up(input::FingerId id, Vec2 screen);
    // The finger that drives `element` now: the first one still down of
    // those that went down on it.
    const Finger* holder(const GameObject& element) const;
    // The joystick's or the look area's state from its holder, or let go.
    void follow(GameObject& element);
    void updateJoystick(Joystick& j, GameObject& g, Vec2 screen);
    // Going to the background: the system may never report the lifts of the
    // fingers down then, so they are lifted now; no button clicks.
    void liftAll();
    // Runs the button's bound operation.
    void clickButton(Button& b, GameObject& element);
    void updateKeys();
    // Every canvas of the scene at the screen's aspect and safe area.
    void layoutCanvases();

    Engine& engine_;
    int width_ = 1280, height_ = 720;
    input::SafeArea safeArea_;
    float scale_ = 1;
    WorldPicker picker_;
    std::vector<input::InputEvent> queue_;
    InputTap tap_;
    std::vector<Finger> fingers_;  // in the order they went down
    ObjectRef selected_;
    ObjectRef lastWorldPress_;
    Vec2 pointer_;
    input::DesktopControls desktop_;
};

// Walks the UI of a scene in drawing order (canvases by sort order, then
// hierarchy order), giving each active element's rect in canvas units.
void forEachUiElement(const Scene& scene, const UiRect& canvasRoot,
                      const std::function<void(GameObject&, const UiRect&)>& fn);

}  // namespace hh
