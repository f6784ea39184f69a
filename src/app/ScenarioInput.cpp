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

ScenarioHooks makeScenarioHooks(Engine& engine, float frameTime) {
    ScenarioHooks h;
    if (!engine.system<UiSystem>()) return h;
    auto fingers = std::make_shared<Fingers>(
        engine, [&engine, frameTime] { engine.frame(frameTime); }, frameTime);

    h.click = [&engine, fingers](GameObject& button, std::string& err) {
        Vec2 at;
        if (!engine.system<UiSystem>()->screenCenterOf(button, at)) {
            err = "not a visible UI element";
            return false;
        }
        fingers->tap(Finger::Tap, at);
        return true;
    };
    h.tap = [fingers](GameObject& g, float hold, std::string& err) {
        auto at = fingers->screenPoint(g, &err);
        if (at) fingers->tap(Finger::Tap, *at, hold);
        return at.has_value();
    };
    h.press = [&engine, fingers, frameTime](GameObject& g, std::string& err) {
        auto at = fingers->screenPoint(g, &err);
        if (!at) return false;
        fingers->down(Finger::Tap, *at);
        engine.frame(frameTime);
        return true;
    };
    h.release = [&engine, fingers, frameTime](std::string& err) {
        if (!fingers->isDown(Finger::Tap)) {
            err = "nothing is pressed";
            return false;
        }
        fingers->up(Finger::Tap);
        engine.frame(frameTime);
        return true;
    };
    h.joystick = [fingers](Vec2 v) { fingers->setStick(v); };
    // The look finger goes down on the look area's centre and stays down.
    h.look = [&engine, fingers](Vec2 d) {
        Scene* s = engine.scene();
        if (!s) return;
        if (!fingers->isDown(Finger::Look)) {
            GameObject* area =
                s->visit([](GameObject& g) { return g.getComponent<TouchArea>() != nullptr; }, true);
            Vec2 centre;
            if (!area || !engine.system<UiSystem>()->screenCenterOf(*area, centre)) return;
            fingers->down(Finger::Look, centre);
        }
        fingers->moveBy(Finger::Look, d);
    };
    // Turns the view at once, without a finger: a scenario sets the scene up.
    h.face = [&engine](GameObject& target, std::string& err) {
        Scene* s = engine.scene();
        GameObject* player = s ? s->findWithTag("Player") : nullptr;
        Camera* cam = s ? activeCamera(*s) : nullptr;
        if (!player || !cam) {
            err = "no player or no camera";
            return false;
        }
        Vec3 d = tapAimPoint(target) - cam->transform().position();
        float yaw = std::atan2(d.x, d.z) * kRadToDeg;
        float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRadToDeg;
        player->transform().setRotation(Quat::euler({0, yaw, 0}));
        if (&cam->gameObject() != player) cam->transform().setLocalRotation(Quat::euler({pitch, 0, 0}));
        return true;
    };
    return h;
}

}  // namespace hh
