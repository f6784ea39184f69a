// Binds the on-screen controls to the movement controller once per frame:
// the joystick to walking (ignored while the player hides) and the look area
// to turning.
#include "game/player/FirstPersonController.h"
#include "game/player/FixedTouchField.h"
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

namespace hh::game {

class MoveScript : public Behaviour {
  public:
    ObjectRef MoveJoystick, JumpButton, TouchField;
    int State = 0;
    float TimerAchiev = 0;

    void onCreate() override {
        Scene& scene = gameObject().scene();
        // Looked up once, by name: a control that is missing or hidden at this moment leaves its
        // handle empty, and update then skips it.
        auto find = [&](const char* name) {
            GameObject* g = scene.find(name);
            return g ? g->ref() : ObjectRef();
        };
        MoveJoystick = find("Fixed Joystick");
        JumpButton = find("JoyButton");
        TouchField = find("TouchField");
    }

    void update() override {
        // Without a controller on this same object there is nothing to drive, so the whole frame
        // is skipped.
        auto* fps = gameObject().getComponent<FirstPersonController>();
        if (!fps) return;
        if (globals(engine()).PlayerHide != 0) {
            // Zero is written rather than the joystick merely skipped, since RunAxis could
            // otherwise still hold the last push, say (0, 1), and walk the hidden body on.
            fps->RunAxis = {};
        } else if (GameObject* stick = MoveJoystick.get()) {
            if (auto* j = stick->getComponent<Joystick>()) fps->RunAxis = j->value();
        }
        // Outside the hiding check, so the look area still feeds a hidden player's view. The value
        // replaces last frame's movement instead of adding to it.
        if (GameObject* field = TouchField.get())
            if (auto* f = field->getComponent<FixedTouchField>()) fps->m_MouseLook.LookAxis = f->TouchDist;
    }
};

HH_SCRIPT(MoveScript) {
    t.field("MoveJoystick", &MoveScript::MoveJoystick);
    t.field("JumpButton", &MoveScript::JumpButton);
    t.field("TouchField", &MoveScript::TouchField);
    t.field("State", &MoveScript::State);
    t.field("TimerAchiev", &MoveScript::TimerAchiev);
}

}  // namespace hh::game
