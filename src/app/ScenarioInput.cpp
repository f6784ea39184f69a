/*
 * Carries out a scenario's touches, stick, look and view turns on a running engine.
 * makeScenarioHooks creates one ScriptedInput and shares it between the hooks, so a finger put
 * down by one command is still down for the next. press, release and back run one engine frame
 * themselves, while the numbered fingers and the drags leave that to a later command. face is the
 * exception to the input path: it sets rotations directly.
 */
#include "app/ScenarioInput.h"

#include <cmath>
#include <memory>

#include "app/Fingers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/Viewpoint.h"
#include "platform/ui/UiSystem.h"

namespace hh {

namespace {

// The scenario commands that touch the screen or turn the view, one function
// each; the touches are the fingers' (app/Fingers.h), as the autopilot's are.
class ScriptedInput {
  public:
    ScriptedInput(Engine& engine, float frameTime)
        : engine_(engine),
          frameTime_(frameTime),
          fingers_(
              engine, [this] { frame(); }, frameTime) {}
    // The callback given to fingers_ captures this; in a copy it would still run the first
    // object's frames.
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // For UI elements only: the touch goes to the element's centre on screen, and one without such
    // a centre is an error.
    bool click(GameObject& button, std::string& err) {
        Vec2 at;
        if (!ui().screenCenterOf(button, at)) {
            err = "not a visible UI element";
            return false;
        }
        fingers_.tap(Finger::Tap, at);
        return true;
    }
    // screenPoint gives no point when the object cannot be touched and puts the reason in err; no
    // touch is made then.
    bool tap(GameObject& g, float hold, std::string& err) {
        auto at = fingers_.screenPoint(g, &err);
        if (at) fingers_.tap(Finger::Tap, *at, hold);
        return at.has_value();
    }
    // Leaves the Tap finger down until release(). The frame lets the game see the press before the
    // next command runs.
    bool press(GameObject& g, std::string& err) {
        auto at = fingers_.screenPoint(g, &err);
        if (!at) return false;
        fingers_.down(Finger::Tap, *at);
        frame();
        return true;
    }
    bool release(std::string& err) {
        if (!fingers_.isDown(Finger::Tap)) {
            err = "nothing is pressed";
            return false;
        }
        fingers_.up(Finger::Tap);
        frame();
        return true;
    }
    void joystick(Vec2 v) { fingers_.setStick(v); }
    // The look finger goes down on the look area's centre and stays down.
    void look(Vec2 d) {
        Scene* s = engine_.scene();
        if (!s) return;
        // Later calls go on from where the finger is: look 10 0 given twice ends 20 pixels right
        // of the centre. With no active TouchArea, or one that is not on screen, the call does
        // nothing, as this hook has no way to report an error.
        if (!fingers_.isDown(Finger::Look)) {
            GameObject* area =
                s->visit([](GameObject& g) { return g.getComponent<TouchArea>() != nullptr; }, true);
            Vec2 centre;
            if (!area || !ui().screenCenterOf(*area, centre)) return;
            fingers_.down(Finger::Look, centre);
        }
        fingers_.moveBy(Finger::Look, d);
    }
    // The desktop's look: what the window reports for a right-button drag.
    void rightDrag(Vec2 d) { ui().push(input::LookDrag{d}); }
    // A UI element is touched at its centre, anything else where it is seen.
    bool fingerDown(int n, GameObject* on, Vec2 at, std::string& err) {
        if (fingers_.isDown(n)) {
            err = "it is down already";
            return false;
        }
        // Both object branches replace `at`; the caller's pixels count only when `on` is null.
        if (on && on->getComponent<RectTransform>()) {
            if (!ui().screenCenterOf(*on, at)) {
                err = "not a visible UI element";
                return false;
            }
        } else if (on) {
            auto p = fingers_.screenPoint(*on, &err);
            if (!p) return false;
            at = *p;
        }
        fingers_.down(n, at);
        return true;
    }
    bool fingerMove(int n, Vec2 by, std::string& err) {
        if (!fingers_.isDown(n)) {
            err = "it is not down";
            return false;
        }
        fingers_.moveBy(n, by);
        return true;
    }
    bool fingerUp(int n, std::string& err) {
        if (!fingers_.isDown(n)) {
            err = "it is not down";
            return false;
        }
        fingers_.up(n);
        return true;
    }
    // Press and release are both queued before the frame, so a single frame takes in the whole key
    // stroke.
    void back() {
        ui().push(input::KeyDown{input::Key::Back});
        ui().push(input::KeyUp{input::Key::Back});
        frame();
    }
    // Turns the view at once, without a finger: a scenario sets the scene up.
    bool face(GameObject& target, std::string& err) {
        Scene* s = engine_.scene();
        GameObject* player = s ? s->findWithTag("Player") : nullptr;
        Camera* cam = s ? activeCamera(*s) : nullptr;
        if (!player || !cam) {
            err = "no player or no camera";
            return false;
        }
        // Yaw is 0 along +z and 90 along +x. Pitch is negative for a target above the camera: 10
        // ahead and 10 up gives -45 degrees.
        Vec3 d = tapAimPoint(target) - cam->transform().position();
        float yaw = std::atan2(d.x, d.z) * kRadToDeg;
        float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRadToDeg;
        // Yaw turns the player, pitch the camera on its own. When the camera sits on the player
        // object itself, the pitch is left out, because setting a second rotation there would
        // replace the yaw.
        player->transform().setRotation(Quat::euler({0, yaw, 0}));
        if (&cam->gameObject() != player) cam->transform().setLocalRotation(Quat::euler({pitch, 0, 0}));
        return true;
    }

  private:
    void frame() { engine_.frame(frameTime_); }
    UiSystem& ui() const { return *engine_.system<UiSystem>(); }

    // engine_ and frameTime_ must stay declared before fingers_: members are initialised in this
    // order, and the fingers' callback uses both.
    Engine& engine_;
    float frameTime_;
    Fingers fingers_;
};

}  // namespace

// Without a UI system the hooks come back empty, and the runner reports the commands that need
// them as not available. Each lambda holds a share of `in`, so the fingers live as long as any
// hook does. The engine is held by reference and must outlive them all.
ScenarioHooks makeScenarioHooks(Engine& engine, float frameTime) {
    ScenarioHooks h;
    if (!engine.system<UiSystem>()) return h;
    auto in = std::make_shared<ScriptedInput>(engine, frameTime);
    h.click = [in](GameObject& g, std::string& err) { return in->click(g, err); };
    h.tap = [in](GameObject& g, float hold, std::string& err) { return in->tap(g, hold, err); };
    h.press = [in](GameObject& g, std::string& err) { return in->press(g, err); };
    h.release = [in](std::string& err) { return in->release(err); };
    h.joystick = [in](Vec2 v) { in->joystick(v); };
    h.look = [in](Vec2 d) { in->look(d); };
    h.rightDrag = [in](Vec2 d) { in->rightDrag(d); };
    h.face = [in](GameObject& g, std::string& err) { return in->face(g, err); };
    h.fingerDown = [in](int n, GameObject* on, Vec2 at, std::string& err) {
        return in->fingerDown(n, on, at, err);
    };
    h.fingerMove = [in](int n, Vec2 by, std::string& err) { return in->fingerMove(n, by, err); };
    h.fingerUp = [in](int n, std::string& err) { return in->fingerUp(n, err); };
    h.back = [in] { in->back(); };
    // Needs no finger, so it goes straight into the UI's queue and holds the engine rather than
    // `in`.
    h.safeArea = [&engine](int l, int t, int r, int b) {
        engine.system<UiSystem>()->push(input::SafeArea{l, t, r, b});
    };
    return h;
}

}  // namespace hh
