#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh {

void forEachUiElement(const Scene& scene, const UiRect&,
                      const std::function<void(GameObject&, const UiRect&)>& fn) {
    std::vector<std::pair<int, GameObject*>> canvases;
    for (Canvas* c : scene.componentsOf<Canvas>())
        if (c->gameObject().activeInHierarchy()) canvases.push_back({c->sortOrder, &c->gameObject()});
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        if (auto* r = g.getComponent<RectTransform>()) fn(g, r->rect());
        for (Transform* c : g.transform().children()) walk(c->gameObject());
    };
    for (auto& [order, canvas] : canvases)
        for (Transform* c : canvas->transform().children()) walk(c->gameObject());
}

void UiSystem::setScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    scale_ = static_cast<float>(height_) / 720.0f;
}

static bool isTarget(const GameObject& g) {
    if (auto* b = g.getComponent<Button>(); b && b->isActiveAndEnabled()) return true;
    if (auto* j = g.getComponent<Joystick>(); j && j->isActiveAndEnabled()) return true;
    if (auto* a = g.getComponent<TouchArea>(); a && a->isActiveAndEnabled()) return true;
    if (auto* i = g.getComponent<Image>(); i && i->isActiveAndEnabled() && i->raycastTarget) return true;
    return false;
}

GameObject* UiSystem::elementAt(Vec2 screen) const {
    Scene* s = engine_.scene();
    if (!s) return nullptr;
    Vec2 p = toCanvas(screen);
    GameObject* top = nullptr;
    forEachUiElement(*s, canvasRect(), [&](GameObject& g, const UiRect& r) {
        if (r.contains(p) && isTarget(g)) top = &g;  // later drawn = on top
    });
    return top;
}

bool UiSystem::screenCenterOf(GameObject& element, Vec2& out) const {
    auto* r = element.getComponent<RectTransform>();
    if (!r || !element.activeInHierarchy()) return false;
    out = toScreen(r->rect().center());
    return true;
}

void UiSystem::sceneUnloading(Scene&) {
    fingers_.clear();
    selected_.reset();
    lastWorldPress_.reset();
}

void UiSystem::input(float) {
    Scene* s = engine_.scene();
    if (s) {
        float w = static_cast<float>(width_) / scale_;
        for (Canvas* c : s->componentsOf<Canvas>()) c->setLayoutWidth(w);
        for (TouchArea* a : s->componentsOf<TouchArea>()) {
            a->delta_ = {};
            a->dragged_ = false;
        }
    }
    std::vector<input::InputEvent> events;
    events.swap(queue_);
    for (auto& e : events) {
        if (desktop_.take(e)) continue;
        if (auto* d = std::get_if<input::FingerDown>(&e))
            down(d->id, d->position);
        else if (auto* m = std::get_if<input::FingerMove>(&e))
            move(m->id, m->position, m->delta);
        else if (auto* u = std::get_if<input::FingerUp>(&e))
            up(u->id, u->position);
        else if (auto* r = std::get_if<input::Resized>(&e))
            setScreenSize(r->width, r->height);
    }
    updateKeys();
}

void UiSystem::updateKeys() {
    Scene* s = engine_.scene();
    if (!s) return;
    const Vec2 v = desktop_.stick();
    const Vec2 drag = desktop_.takeLookDrag();
    for (Joystick* j : s->componentsOf<Joystick>())
        if (j->gameObject().activeInHierarchy()) j->keys_ = v;
    if (drag.x != 0 || drag.y != 0)
        for (TouchArea* a : s->componentsOf<TouchArea>())
            if (a->gameObject().activeInHierarchy()) {
                a->delta_ = a->delta_ + drag * (1.0f / scale_);
                a->dragged_ = true;
            }
}

void UiSystem::updateJoystick(Joystick& j, GameObject& g, Vec2 screen) {
    auto* r = g.getComponent<RectTransform>();
    if (!r) return;
    Vec2 d = toCanvas(screen) - r->rect().center();
    Vec2 v{d.x / j.radius, -d.y / j.radius};
    float len = v.length();
    if (len > 1) v = v * (1.0f / len);
    j.value_ = v;
    j.held_ = true;
}

static void pressBehaviours(GameObject& g, bool press) {
    // Copy: a handler may add or remove components' objects.
    std::vector<Behaviour*> list;
    for (auto& c : g.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) list.push_back(b);
    ObjectRef alive = g.ref();
    for (Behaviour* b : list) {
        if (!alive) return;
        if (press)
            b->onPress();
        else
            b->onRelease();
    }
}

void UiSystem::down(input::FingerId id, Vec2 screen) {
    pointer_ = screen;
    Finger f;
    f.last = screen;
    // A press anywhere but on a button ends the selection, as pressing empty
    // space does in any UI toolkit.
    selected_.reset();
    if (GameObject* el = elementAt(screen)) {
        f.ui = el->ref();
        if (auto* b = el->getComponent<Button>()) {
            b->pressed_ = b->interactable;
            selected_ = el->ref();
        } else if (auto* j = el->getComponent<Joystick>()) {
            updateJoystick(*j, *el, screen);
        } else if (auto* a = el->getComponent<TouchArea>()) {
            a->pressed_ = true;
            a->pointer_ = toCanvas(screen);
        }
    }
    // Every press also goes to the world, UI or not.
    if (picker_)
        if (GameObject* hit = picker_(screen, screenSize())) {
            f.world = hit->ref();
            lastWorldPress_ = hit->ref();
            pressBehaviours(*hit, true);
        }
    std::erase_if(fingers_, [&](auto& p) { return p.first == id; });
    fingers_.push_back({id, f});
}

void UiSystem::move(input::FingerId id, Vec2 screen, Vec2 delta) {
    for (auto& [fid, f] : fingers_) {
        if (!(fid == id)) continue;
        pointer_ = screen;
        f.last = screen;
        GameObject* el = f.ui.get();
        if (!el) return;
        if (auto* j = el->getComponent<Joystick>()) updateJoystick(*j, *el, screen);
        if (auto* a = el->getComponent<TouchArea>()) {
            a->pointer_ = toCanvas(screen);
            a->delta_ = a->delta_ + delta * (1.0f / scale_);
        }
        return;
    }
}

void UiSystem::up(input::FingerId id, Vec2 screen) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](auto& p) { return p.first == id; });
    if (it == fingers_.end()) return;
    pointer_ = screen;
    Finger f = it->second;
    fingers_.erase(it);
    if (GameObject* el = f.ui.get()) {
        if (auto* b = el->getComponent<Button>()) {
            bool click = b->pressed_ && elementAt(screen) == el;
            b->pressed_ = false;
            if (click && b->target) {
                Json arg;
                if (!b->argument.empty()) {
                    char* end = nullptr;
                    double d = std::strtod(b->argument.c_str(), &end);
                    arg = (end && *end == 0) ? Json(d) : Json(b->argument);
                }
                bool done = false;
                for (auto& c : b->target->components())
                    if (c->type().op(b->operation)) {
                        engine_.callOperation(*c, b->operation, arg.is_null() ? nullptr : &arg);
                        done = true;
                        break;
                    }
                if (!done)
                    engine_.log(LogLevel::Warning, el->path() + ": the button's target has no operation \"" +
                                                       b->operation + "\"");
            }
        } else if (auto* j = el->getComponent<Joystick>()) {
            j->value_ = {};
            j->held_ = false;
        } else if (auto* a = el->getComponent<TouchArea>()) {
            a->pressed_ = false;
        }
    }
    if (GameObject* w = f.world.get()) pressBehaviours(*w, false);
}

}  // namespace hh
