/*
 * Turns a finger press and release into a yes or no for world objects. A press in reach stamps the
 * caller's clickTime; the release compares that stamp with the current time and measures the reach
 * again, so the caller must hand back the same value. The rule itself keeps no state between the
 * two.
 */
#include "game/world/TapRule.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"

namespace hh::game {

namespace {

// Game time and positions are floats: a tap that lasted exactly the window,
// or a player standing exactly at the reach, must not fall out by rounding.
constexpr float kSlack = 1e-4f;

}  // namespace

bool TapRule::inReach(const Behaviour& self, const ObjectRef& player) const {
    const GameObject* p = player.get();
    if (!p) return false;
    return distance(p->transform().position(), self.transform().position()) <= reach_ + kSlack;
}

bool TapRule::press(const Behaviour& self, const ObjectRef& player, float& clickTime) const {
    // Out of reach, clickTime keeps its old value, so a following release is timed from the
    // earlier stamp.
    if (!inReach(self, player)) return false;
    clickTime = self.time();
    return true;
}

bool TapRule::release(const Behaviour& self, const ObjectRef& player, float clickTime, bool* clickUI) const {
    bool onDropButton = false;
    if (dropGuard_) {
        onDropButton = releaseOnDropButton(self.engine());
        if (clickUI) *clickUI = onDropButton;
    }
    // Pressed at 10.0, a release at 10.2 is in time and one at 10.4 is too late.
    if (self.time() - clickTime > kTapWindow + kSlack || onDropButton) return false;
    return inReach(self, player);
}

bool pressWithTool(const Behaviour& self, const ObjectRef& player, float& clickTime, const TapRule& rule,
                   bool toolInHand, HintRequest request, const char* message) {
    if (!rule.inReach(self, player)) return false;
    if (toolInHand) {
        clickTime = self.time();
        return true;
    }
    // The hint comes up at the press, and clickTime stays untouched.
    showHintText(self.gameObject().scene(), request, message);
    return false;
}

bool releaseOnDropButton(const Engine& engine) {
    const UiSystem* ui = engine.system<UiSystem>();
    if (!ui || !ui->isPointerOverUI(ui->pointerPosition())) return false;
    const GameObject* selected = ui->selected();
    return selected && selected->name() == "IcoDropDown";
}

ObjectRef findPlayer(const Behaviour& self) {
    GameObject* p = self.gameObject().scene().find("FPSController");
    return p ? p->ref() : ObjectRef();
}

}  // namespace hh::game
