/*
 * Turns queued input events into presses on interface elements and on world objects, and keeps
 * every canvas laid out for the screen. input() drains the queue and routes finger events to
 * down(), move() and up(), then applies keys and the look drag. Each finger on the screen has a
 * record in fingers_ with the element and the world object it pressed, and follow() works out a
 * stick's or touch area's state from those records. Hit tests rest on forEachUiElement, which
 * visits elements in drawing order, so the last match is the top one.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh {

// Visits parents before their children, and canvases by rising sortOrder. An inactive object or a
// hidden rect cuts off everything below it, while an object without a rect is passed over but its
// children are still walked. The canvas objects themselves are not handed to fn.
void forEachUiElement(const Scene& scene, const UiRect&,
                      const std::function<void(GameObject&, const UiRect&)>& fn) {
    std::vector<std::pair<int, GameObject*>> canvases;
    for (Canvas* c : scene.componentsOf<Canvas>())
        if (c->gameObject().activeInHierarchy()) canvases.push_back({c->sortOrder, &c->gameObject()});
    // Stable, so canvases with equal sortOrder keep the order the scene lists them in.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        auto* r = g.getComponent<RectTransform>();
        if (r && !r->shown) return;
        if (r) fn(g, r->rect());
        for (Transform* c : g.transform().children()) walk(c->gameObject());
    };
    for (auto& [order, canvas] : canvases)
        for (Transform* c : canvas->transform().children()) walk(c->gameObject());
}

void UiSystem::setScreenSize(int width, int height) {
    // At least 1, because scale_ is derived from the height and divides other values.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // Pixels per canvas unit: a 1920 by 1080 screen gives 1.5, which makes the canvas 1280 units
    // wide.
    scale_ = static_cast<float>(height_) / 720.0f;
    layoutCanvases();
}

void UiSystem::setSafeArea(const input::SafeArea& area) {
    safeArea_ = area;
    layoutCanvases();
}

void UiSystem::layoutCanvases() {
    Scene* s = engine_.scene();
    if (!s) return;
    const float w = static_cast<float>(width_) / scale_;
    for (Canvas* c : s->componentsOf<Canvas>()) {
        c->setLayoutWidth(w);
        c->setSafeInsets(safeArea_.left / scale_, safeArea_.top / scale_, safeArea_.right / scale_,
                         safeArea_.bottom / scale_);
    }
}

// A disabled component does not count, so a touch falls through to what lies beneath. A button
// with interactable off still counts, and so keeps the touch from reaching elements under it.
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

// Gives the same answers as elementAt for each point, in the order of screens, but walks the
// elements only once.
std::vector<GameObject*> UiSystem::elementsAt(std::span<const Vec2> screens) const {
    std::vector<GameObject*> top(screens.size(), nullptr);
    Scene* s = engine_.scene();
    if (!s || screens.empty()) return top;
    std::vector<Vec2> points;
    for (Vec2 screen : screens) points.push_back(toCanvas(screen));
    forEachUiElement(*s, canvasRect(), [&](GameObject& g, const UiRect& r) {
        bool target = false, asked = false;
        for (size_t i = 0; i < points.size(); ++i) {
            if (!r.contains(points[i])) continue;
            // isTarget looks up several components, so it is asked at most once per element, and
            // only when a point lies inside.
            if (!asked) target = isTarget(g), asked = true;
            if (target) top[i] = &g;
        }
    });
    return top;
}

bool UiSystem::screenCenterOf(GameObject& element, Vec2& out) const {
    auto* r = element.getComponent<RectTransform>();
    if (!r || !element.activeInHierarchy()) return false;
    for (const Transform* t = &element.transform(); t; t = t->parent())
        if (auto* up = t->gameObject().getComponent<RectTransform>(); up && !up->shown) return false;
    out = toScreen(r->rect().center());
    return true;
}

// The records refer to objects of the scene going away. They are dropped without up(), so no
// button clicks and no onRelease is called.
void UiSystem::sceneUnloading(Scene&) {
    fingers_.clear();
    selected_.reset();
    lastWorldPress_.reset();
}

void UiSystem::input(float) {
    Scene* s = engine_.scene();
    if (s) {
        // Done again on each call, so canvases that appeared since the last one get their width
        // and insets too.
        layoutCanvases();
        for (TouchArea* a : s->componentsOf<TouchArea>()) {
            // Cleared before the events are handled, because move() and updateKeys() add to it.
            a->delta_ = {};
            a->dragged_ = false;
        }
    }
    std::vector<input::InputEvent> events;
    // Takes the whole queue, so an event added to queue_ during the loop waits for the next call.
    events.swap(queue_);
    if (tap_) tap_(events);
    for (auto& e : events) {
        // Comes before take(), since an event that take() claims skips the rest of the loop.
        if (input::DesktopControls::isBack(e)) pressBack();
        if (desktop_.take(e)) continue;
        if (auto* d = std::get_if<input::FingerDown>(&e))
            down(d->id, d->position);
        else if (auto* m = std::get_if<input::FingerMove>(&e))
            move(m->id, m->position, m->delta);
        else if (auto* u = std::get_if<input::FingerUp>(&e))
            up(u->id, u->position);
        else if (auto* r = std::get_if<input::Resized>(&e))
            setScreenSize(r->width, r->height);
        else if (auto* a = std::get_if<input::SafeArea>(&e))
            setSafeArea(*a);
        else if (std::holds_alternative<input::WillEnterBackground>(e))
            liftAll();
    }
    updateKeys();
}

bool UiSystem::pressBack() {
    Scene* s = engine_.scene();
    if (!s) return false;
    GameObject* top = nullptr;
    forEachUiElement(*s, canvasRect(), [&](GameObject& g, const UiRect& r) {
        auto* b = g.getComponent<Button>();
        // Only a button that could be clicked right now qualifies; a later match replaces an
        // earlier one, so the top-most wins.
        if (!b || !b->back || !b->interactable || !b->isActiveAndEnabled()) return;
        // What a finger at its centre would touch: the button, or a part of it.
        for (GameObject* hit = elementAt(toScreen(r.center())); hit;
             hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr)
            if (hit == &g) {
                top = &g;
                return;
            }
    });
    if (!top) return false;
    // Clicked only after the walk has ended, as the operation may change the objects being walked.
    clickButton(*top->getComponent<Button>(), *top);
    return true;
}

void UiSystem::updateKeys() {
    Scene* s = engine_.scene();
    if (!s) return;
    const Vec2 v = desktop_.stick();
    const Vec2 drag = desktop_.takeLookDrag();
    // Goes into keys_, not value_, so a finger holding the stick takes precedence in
    // Joystick::value().
    for (Joystick* j : s->componentsOf<Joystick>())
        if (j->gameObject().activeInHierarchy()) j->keys_ = v;
    if (drag.x != 0 || drag.y != 0)
        for (TouchArea* a : s->componentsOf<TouchArea>())
            if (a->gameObject().activeInHierarchy()) {
                // From pixels to canvas units: at scale 1.5 a drag of 30 adds 20.
                a->delta_ = a->delta_ + drag * (1.0f / scale_);
                a->dragged_ = true;
            }
}

void UiSystem::updateJoystick(Joystick& j, GameObject& g, Vec2 screen) {
    auto* r = g.getComponent<RectTransform>();
    if (!r) return;
    Vec2 d = toCanvas(screen) - r->rect().center();
    // The radius shrinks with the element, so full deflection stays at the same place relative to
    // its rect.
    const float radius = j.radius * r->fitScale();
    Vec2 v{d.x / radius, -d.y / radius};
    float len = v.length();
    // Limits the length to 1 and keeps the direction: with radius 90, a finger 90 right and 90 up
    // gives (1, 1), which becomes about (0.71, 0.71).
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
        // Tested before each call, so once a handler has done away with the object its remaining
        // behaviours are not touched.
        if (!alive) return;
        if (press)
            b->onPress();
        else
            b->onRelease();
    }
}

// down() appends to fingers_, so the first match is the finger that has rested on the element
// longest.
const UiSystem::Finger* UiSystem::holder(const GameObject& element) const {
    for (const Finger& f : fingers_)
        if (f.ui.get() == &element) return &f;
    return nullptr;
}

// Reads the state from fingers_, so that list must be up to date first: down() adds its record and
// up() erases its own before calling this.
void UiSystem::follow(GameObject& el) {
    const Finger* f = holder(el);
    if (auto* j = el.getComponent<Joystick>()) {
        if (f) {
            updateJoystick(*j, el, f->last);
        } else {
            j->value_ = {};
            j->held_ = false;
        }
    }
    if (auto* a = el.getComponent<TouchArea>()) {
        a->pressed_ = f != nullptr;
        if (f) a->pointer_ = toCanvas(f->last);
    }
}

void UiSystem::down(input::FingerId id, Vec2 screen) {
    // A finger that goes down again without having been lifted (an event
    // lost on the way) lets go of what it held first.
    if (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
        up(id, screen);
    pointer_ = screen;
    Finger f;
    f.id = id;
    f.last = screen;
    // A press anywhere but on a button ends the selection, as pressing empty
    // space does in any UI toolkit.
    selected_.reset();
    bool stick = false;
    if (GameObject* el = elementAt(screen)) {
        f.ui = el->ref();
        if (auto* b = el->getComponent<Button>()) {
            // A button that is not interactable becomes selected but never pressed, so lifting the
            // finger does not click it.
            b->pressed_ = b->interactable;
            selected_ = el->ref();
        }
        stick = el->getComponent<Joystick>() != nullptr;
    }
    fingers_.push_back(f);
    if (GameObject* el = f.ui.get()) follow(*el);
    // The press goes to the world too, but not from the walking thumb.
    if (picker_ && !stick)
        if (GameObject* hit = picker_(screen, screenSize())) {
            // Stored before the handlers run, as they may lead to changes in fingers_.
            fingers_.back().world = hit->ref();
            lastWorldPress_ = hit->ref();
            pressBehaviours(*hit, true);
        }
}

void UiSystem::move(input::FingerId id, Vec2 screen, Vec2 delta) {
    for (Finger& f : fingers_) {
        if (!(f.id == id)) continue;
        pointer_ = screen;
        f.last = screen;
        GameObject* el = f.ui.get();
        // Only the finger that holds a control moves it.
        if (!el || holder(*el) != &f) return;
        follow(*el);
        // Added up, since one input() call may bring several moves.
        if (auto* a = el->getComponent<TouchArea>()) a->delta_ = a->delta_ + delta * (1.0f / scale_);
        return;
    }
}

void UiSystem::up(input::FingerId id, Vec2 screen) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
    if (it == fingers_.end()) return;
    pointer_ = screen;
    Finger f = *it;
    // Erased before follow() looks for a holder, or this finger would still be found; f keeps a
    // copy for the steps below.
    fingers_.erase(it);
    if (GameObject* el = f.ui.get()) {
        if (auto* b = el->getComponent<Button>()) {
            // Sliding off before lifting cancels the click. With two fingers on one button, the
            // first to lift clears pressed_, so the second cannot click again.
            bool click = b->pressed_ && elementAt(screen) == el;
            b->pressed_ = false;
            if (click) clickButton(*b, *el);
        } else {
            // Another finger still on it takes it over; else it lets go.
            follow(*el);
        }
    }
    // The release goes to the object pressed at the start, wherever the finger is now.
    if (GameObject* w = f.world.get()) pressBehaviours(*w, false);
}

void UiSystem::liftAll() {
    // Lifted where they are, each as if it had slid off what it pressed.
    while (!fingers_.empty()) {
        Finger f = fingers_.front();
        // With pressed_ cleared, up() cannot click, yet sticks and touch areas still let go and
        // world objects still get onRelease.
        if (GameObject* el = f.ui.get())
            if (auto* b = el->getComponent<Button>()) b->pressed_ = false;
        up(f.id, f.last);
    }
}

void UiSystem::clickButton(Button& b, GameObject& el) {
    if (!b.target) return;
    Json arg;
    if (!b.argument.empty()) {
        char* end = nullptr;
        double d = std::strtod(b.argument.c_str(), &end);
        // A number only if strtod reads the text to its end: "12" is passed as 12, "12a" as text.
        arg = (end && *end == 0) ? Json(d) : Json(b.argument);
    }
    for (auto& c : b.target->components())
        if (c->type().op(b.operation)) {
            // An empty argument leaves arg null and is passed as no argument at all. Returning
            // straight after keeps the loop from going on over a component list the operation may
            // have changed.
            engine_.callOperation(*c, b.operation, arg.is_null() ? nullptr : &arg);
            return;
        }
    engine_.log(LogLevel::Warning,
                el.path() + ": the button's target has no operation \"" + b.operation + "\"");
}

}  // namespace hh
