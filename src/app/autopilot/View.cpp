#include "app/autopilot/View.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/autopilot/Geometry.h"
#include "app/autopilot/Pilot.h"
#include "game/state/VariblesGlobal.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/Viewpoint.h"
#include "platform/ui/UiSystem.h"

namespace hh::autopilot {

namespace {
constexpr float kFaceSeconds = 4.0f;  // turning the view onto a point takes no longer
constexpr float kDragShare = 0.7f;
}  // namespace

float View::yaw() const {
    Vec3 f = p_.run.player().transform().forward();
    return std::atan2(f.x, f.z) * kRadToDeg;
}

float View::pitch() const {
    Camera* c = p_.run.camera();
    if (!c) return 0;
    Vec3 f = c->transform().forward();
    return -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRadToDeg;
}

void View::drag(float dYaw, float dPitch) {
    Fingers& fingers = p_.run.fingers();
    float sens = std::max(0.05f, p_.run.globals().Sensitivity);
    Vec2 d{std::clamp(dYaw / sens, -40.0f, 40.0f), std::clamp(dPitch / sens, -40.0f, 40.0f)};
    if (fingers.isDown(Finger::Look) && !keepsRoom(fingers.at(Finger::Look) + d)) {
        // Lifted before it leaves the screen or drifts far from where it
        // went down; put down again on the next frame.
        fingers.up(Finger::Look);
        return;
    }
    if (!fingers.isDown(Finger::Look)) {
        if (findLookHome()) fingers.down(Finger::Look, home_);
        return;
    }
    if (std::abs(d.x) < 0.01f && std::abs(d.y) < 0.01f) return;
    fingers.moveBy(Finger::Look, d);
}

bool View::keepsRoom(Vec2 at) const {
    Vec2 size = p_.run.ui().screenSize();
    return (at - home_).length() < 250 && at.x > 8 && at.y > 8 && at.x < size.x - 8 && at.y < size.y - 8;
}

// Where a finger put down reaches the look area with room to drag: the
// screen's centre, unless a hint or an icon lies over it or something to take
// is seen there; then the free point nearest to it.
bool View::findLookHome() {
    UiSystem& ui = p_.run.ui();
    GameObject* area = nullptr;
    for (TouchArea* a : p_.run.scene().componentsOf<TouchArea>())
        if (!area && a->gameObject().activeInHierarchy()) area = &a->gameObject();
    if (!area) return false;
    Vec2 size = ui.screenSize(), centre = size * 0.5f;
    PhysicsSystem* physics = p_.run.physics();
    // A finger put down on the look area also touches the world behind it:
    // not where that would pick up or open something.
    auto free = [&](Vec2 at, GameObject* over) {
        if (over != area) return false;
        GameObject* seen = physics ? physics->pick(at, size) : nullptr;
        for (const Transform* t = seen ? &seen->transform() : nullptr; t; t = t->parent())
            for (auto& c : t->gameObject().components())
                if (dynamic_cast<const Behaviour*>(c.get())) return false;
        return true;
    };
    if (free(centre, ui.elementAt(centre))) {
        home_ = centre;
        return true;
    }
    // What lies over each point of a grid, found in one look.
    std::vector<Vec2> grid;
    for (float fx = 0.05f; fx < 1; fx += 0.05f)
        for (float fy = 0.05f; fy < 1; fy += 0.05f) grid.push_back({size.x * fx, size.y * fy});
    const std::vector<GameObject*> over = ui.elementsAt(grid);
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < grid.size(); ++i) {
        const Vec2 at = grid[i];
        float d = (at - centre).length();
        if (d < best && free(at, over[i])) {
            best = d;
            home_ = at;
        }
    }
    if (best == std::numeric_limits<float>::max() && p_.run.verbose()) {
        GameObject* seen = physics ? physics->pick(centre, size) : nullptr;
        GameObject* over = ui.elementAt(centre);
        p_.run.trace("  (no look home: centre shows %s under %s)\n", seen ? seen->path().c_str() : "-",
                     over ? over->path().c_str() : "-");
    }
    return best < std::numeric_limits<float>::max();
}

void View::releaseLook() {
    p_.run.fingers().up(Finger::Look);
}

void View::face(Vec3 target, float within, bool whileSeen) {
    Run& run = p_.run;
    run.fingers().setStick({0, 0});
    bool settled = false;
    for (int i = run.framesFor(kFaceSeconds); i > 0; --i) {
        if (!whileSeen && p_.threats.spotted()) break;  // no time to look round: the walk runs first
        Camera* c = run.camera();
        if (!c) throw GaveUp{"no camera"};
        Vec3 d = target - c->transform().position();
        float wantYaw = std::atan2(d.x, d.z) * kRadToDeg;
        float wantPitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * kRadToDeg;
        float ey = wrapDegrees(wantYaw - yaw()), ep = wantPitch - pitch();
        // Near enough: the touch goes where the target is seen, not at the
        // screen's centre. The look area takes a drag in the frame after it,
        // so the view settles a frame late: near enough once it has.
        if (std::abs(ey) < within && std::abs(ep) < within) {
            if (settled) {
                releaseLook();
                run.frame();
                return;
            }
            settled = true;
            run.frame();
            continue;
        }
        settled = false;
        // Most of the way each frame: the whole way overshoots.
        drag(ey * kDragShare, ep * kDragShare);
        run.frame();
    }
    releaseLook();
}

bool View::tap(GameObject& g, const std::string& label) {
    Run& run = p_.run;
    ObjectRef ref = g.ref();
    face(tapAimPoint(g));
    if (!ref.get()) return false;
    auto at = run.fingers().screenPoint(*ref.get());
    if (!at) {
        Vec3 a = tapAimPoint(*ref.get());
        Vec3 f = run.feet();
        run.trace("  (%s is off the screen at %.2f %.2f %.2f; player %.2f %.2f %.2f, yaw %.0f pitch %.0f)\n",
                  label.c_str(), a.x, a.y, a.z, f.x, f.y, f.z, yaw(), pitch());
        return false;
    }
    run.trace("tap %s\n", label.c_str());
    bool hit = false;
    run.fingers().tap(Finger::Tap, *at, 0, [&] {
        GameObject* reached = run.ui().lastWorldPress();
        hit = isAncestorOrSelf(ref.get(), reached);
        Vec3 f = run.feet();
        run.trace("  (holding %s, at %.0f,%.0f reached %s; player %.2f %.2f %.2f)\n",
                  run.globals().SelectObject.c_str(), at->x, at->y,
                  reached ? reached->path().c_str() : "nothing", f.x, f.y, f.z);
    });
    return hit;
}

}  // namespace hh::autopilot
