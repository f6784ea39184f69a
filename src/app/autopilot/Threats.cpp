#include "app/autopilot/Threats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/autopilot/Geometry.h"
#include "app/autopilot/Pilot.h"
#include "game/enemies/DogGrandpa.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanPa.h"
#include "game/state/VariblesGlobal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavWorld.h"
#include "platform/scene/SceneComponents.h"

namespace hh::autopilot {

namespace {

constexpr int kMaxFlights = 200;         // past this, being seen no longer sends it running
constexpr float kKeepStillSeconds = 8;   // the longest wait for them to lose the trail
constexpr char kShowMe[] = "icoShowMe";  // the button that leaves a cabinet

template <class Script>
GameObject* firstActive(Scene& scene) {
    for (Script* s : scene.componentsOf<Script>())
        if (s->gameObject().activeInHierarchy()) return &s->gameObject();
    return nullptr;
}

// Each antagonist's sight flag and the one who sets it, the grandmother first.
struct Hunter {
    int game::VariblesGlobal::*sees;
    GameObject* (*find)(Scene&);
};
const Hunter kHunters[] = {
    {&game::VariblesGlobal::MaSee, firstActive<game::HumanMa>},
    {&game::VariblesGlobal::PaSee, firstActive<game::HumanPa>},
    {&game::VariblesGlobal::DogSee, firstActive<game::DogGrandpa>},
};

}  // namespace

GameObject* Threats::spotted() {
    if (fleeing_ || p_.run.mode() == 0) return nullptr;
    const game::VariblesGlobal& v = p_.run.globals();
    for (const Hunter& h : kHunters)
        if (v.*h.sees == 1) return h.find(p_.run.scene());
    return nullptr;
}

bool Threats::anySees() const {
    const game::VariblesGlobal& v = p_.run.globals();
    return std::any_of(std::begin(kHunters), std::end(kHunters),
                       [&](const Hunter& h) { return v.*h.sees != 0; });
}

bool Threats::climbOutOfCabinet() {
    if (p_.run.globals().PlayerHide == 0 || !p_.run.find(kShowMe)) return false;
    p_.run.press(kShowMe);
    p_.run.wait(0.3f);
    return true;
}

bool Threats::waitWhileHeld() {
    Run& run = p_.run;
    if (run.globals().PlayerHide == 0) return false;
    if (!heldShown_ && run.verbose()) {
        Camera* c = run.camera();
        run.trace("  (held; the view is %s)\n", c ? c->gameObject().path().c_str() : "none");
        heldShown_ = true;
    }
    run.fingers().setStick({0, 0});
    p_.view.releaseLook();
    run.frame();
    return true;
}

bool Threats::fleeIfSeen() {
    GameObject* hunter = spotted();
    return hunter && flee(*hunter);
}

bool Threats::flee(GameObject& hunter) {
    Run& run = p_.run;
    if (run.counts().flights >= kMaxFlights) return false;
    NavWorld& world = run.nav();
    const Vec3 from = run.feet(), them = hunter.transform().position();
    std::optional<Vec3> best;
    NavPath bestPath;
    float bestScore = -std::numeric_limits<float>::max();
    for (float r : {6.0f, 10.0f})
        for (int i = 0; i < 12; ++i) {
            float a = static_cast<float>(i) * 30.0f * kDegToRad;
            auto spot =
                world.nearestPoint(from + Vec3{std::sin(a) * r, 0, std::cos(a) * r}, {1.0f, 1.0f, 1.0f});
            if (!spot) continue;
            NavPath path = world.findPath(from, *spot, {0.3f, 1.0f, 0.3f});
            if (!path.found || !path.complete) continue;
            bool pastThem = std::any_of(path.points.begin(), path.points.end(),
                                        [&](Vec3 c) { return flatDistance(c, them) < 3.0f; });
            if (pastThem) continue;
            float score = flatDistance(*spot, them) - 0.3f * path.length;
            if (score > bestScore) {
                bestScore = score;
                best = spot;
                bestPath = path;
            }
        }
    if (!best) return false;
    ++run.counts().flights;
    run.tell("seen by %s: ran for it", Run::called(hunter.name()).c_str());
    run.trace("  (from %.1f m away, to %.1f %.1f, %.1f m from them)\n", flatDistance(from, them), best->x,
              best->z, flatDistance(*best, them));
    fleeing_ = true;
    p_.walker.follow(bestPath, *best, 0.5f);
    for (float t = 0; t < kKeepStillSeconds && !run.caught() && anySees(); t += run.frameTime()) {
        run.fingers().setStick({0, 0});
        run.frame();
    }
    fleeing_ = false;
    return true;
}

}  // namespace hh::autopilot
