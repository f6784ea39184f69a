#include "app/ScenarioInput.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/Viewpoint.h"
#include "platform/ui/UiSystem.h"

namespace hh {

namespace {

constexpr input::FingerId kTapFinger{900, 1};
constexpr input::FingerId kLookFinger{900, 2};

struct State {
    State(Engine& e, float ft) : engine(e), frameTime(ft) {}
    Engine& engine;
    float frameTime;
    bool lookDown = false;
    Vec2 lookAt;
    Vec2 pressAt;
    bool pressed = false;

    UiSystem* ui() const { return engine.system<UiSystem>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(frameTime);
    }
    bool screenPoint(GameObject& g, Vec2& out, std::string& err) {
        Scene* s = engine.scene();
        Camera* cam = s ? activeCamera(*s) : nullptr;
        if (!cam) {
            err = "no active camera";
            return false;
        }
        Viewpoint v = Viewpoint::of(*cam, ui()->screenSize());
        auto p = v.project(tapAimPoint(g));
        if (!p || !v.onScreen(*p)) {
            err = "it is not on screen";
            return false;
        }
        out = *p;
        return true;
    }
};

}  // namespace

Vec3 tapAimPoint(GameObject& g) {
    if (auto* c = g.getComponent<Collider>()) return g.transform().transformPoint(c->center);
    return g.transform().position();
}

ScenarioHooks makeScenarioHooks(Engine& engine, float frameTime) {
    auto st = std::make_shared<State>(engine, frameTime);
    ScenarioHooks h;
    if (!engine.system<UiSystem>()) return h;

    h.click = [st](GameObject& button, std::string& err) {
        Vec2 at;
        if (!st->ui()->screenCenterOf(button, at)) {
            err = "not a visible UI element";
            return false;
        }
        st->ui()->push(input::FingerDown{kTapFinger, at});
        st->frames(1);
        st->ui()->push(input::FingerUp{kTapFinger, at});
        st->frames(1);
        return true;
    };
    h.press = [st](GameObject& g, std::string& err) {
        if (!st->screenPoint(g, st->pressAt, err)) return false;
        st->ui()->push(input::FingerDown{kTapFinger, st->pressAt});
        st->pressed = true;
        st->frames(1);
        return true;
    };
    h.release = [st](std::string& err) {
        if (!st->pressed) {
            err = "nothing is pressed";
            return false;
        }
        st->ui()->push(input::FingerUp{kTapFinger, st->pressAt});
        st->pressed = false;
        st->frames(1);
        return true;
    };
    h.tap = [st](GameObject& g, float hold, std::string& err) {
        Vec2 at;
        if (!st->screenPoint(g, at, err)) return false;
        st->ui()->push(input::FingerDown{kTapFinger, at});
        st->frames(1);
        st->frames(std::max(0, static_cast<int>(std::lround(hold / st->frameTime)) - 1));
        st->ui()->push(input::FingerUp{kTapFinger, at});
        st->frames(1);
        return true;
    };
    h.joystick = [st](Vec2 v) {
        Scene* s = st->engine.scene();
        if (!s) return;
        s->visit(
            [&](GameObject& g) {
                if (auto* j = g.getComponent<Joystick>()) {
                    j->setValue(v);
                    return true;
                }
                return false;
            },
            true);
    };
    h.look = [st](Vec2 d) {
        Scene* s = st->engine.scene();
        if (!s) return;
        if (!st->lookDown) {
            GameObject* area = s->visit([](GameObject& g) { return g.getComponent<TouchArea>() != nullptr; }, true);
            if (!area || !st->ui()->screenCenterOf(*area, st->lookAt)) return;
            st->ui()->push(input::FingerDown{kLookFinger, st->lookAt});
            st->lookDown = true;
        }
        st->lookAt = st->lookAt + d;
        st->ui()->push(input::FingerMove{kLookFinger, st->lookAt, d});
    };
    h.face = [st](GameObject& target, std::string& err) {
        Scene* s = st->engine.scene();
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
