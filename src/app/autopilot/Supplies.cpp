#include "app/autopilot/Supplies.h"

#include <algorithm>
#include <string_view>

#include "app/autopilot/Geometry.h"
#include "app/autopilot/Pilot.h"
#include "game/state/VariblesGlobal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavWorld.h"

namespace hh::autopilot {

namespace {

// The scripts of what is picked up on the way, and the walk each is worth.
struct Kind {
    const char* script;
    const char* what;
    float detour;  // metres of walk, at most
};
constexpr Kind kKinds[] = {
    {"PartPistol", "a part of the stun gun", 30.0f},
    {"Battery", "ammunition", 14.0f},
    {"BankaEnergy", "an energy drink", 14.0f},
};
constexpr char kGun[] = "gm_Pistol";      // lies out of the world until it is assembled
constexpr char kBench[] = "warbench";     // the workbench's script
constexpr float kOutOfTheWorld = -50.0f;  // below this, the gun is not there yet
constexpr float kTakeReach = 2.4f;
constexpr int kAttempts = 3;
constexpr float kAtHand = 4.0f;

}  // namespace

const std::vector<Supplies::Supply>& Supplies::supplies() {
    Scene& scene = p_.run.scene();
    if (allVersion_ != scene.structureVersion()) {
        all_.clear();
        scene.visit(
            [&](GameObject& g) {
                for (const Kind& k : kKinds)
                    if (g.getComponent(k.script)) all_.push_back({g.ref(), k.script});
                return false;
            },
            true);
        allVersion_ = scene.structureVersion();
    }
    return all_;
}

bool Supplies::gunAssembled() {
    GameObject* gun = p_.run.scene().findAny(kGun);
    return p_.run.globals().SelectObject == "Pistol" ||
           (gun && gun->transform().position().y > kOutOfTheWorld);
}

GameObject* Supplies::gunLying() {
    GameObject* gun = p_.run.find(kGun);
    return gun && gun->transform().position().y > kOutOfTheWorld ? gun : nullptr;
}

void Supplies::gather() {
    Run& run = p_.run;
    if (run.mode() == 0 || p_.sight.anySees()) return;
    NavWorld& world = run.nav();
    for (const Kind& k : kKinds) {
        // Nearest first, each within its detour; with someone after the
        // player, only what lies at hand.
        for (bool took = true; took && !p_.sight.anySees();) {
            took = false;
            GameObject* nearest = nullptr;
            // Ammunition is worth a longer walk once the gun is on its way.
            const bool forTheGun = std::string_view(k.script) == "Battery" && run.globals().PartPistol > 0;
            float best = !p_.threats.calm() ? kAtHand : forTheGun ? 30.0f : k.detour;
            for (const Supply& s : supplies()) {
                GameObject* g = s.object.get();
                if (!g || s.kind != k.script || !g->activeInHierarchy()) continue;
                if (std::find(givenUp_.begin(), givenUp_.end(), s.object) != givenUp_.end()) continue;
                if (flatDistance(g->transform().position(), run.feet()) > best) continue;
                const Vec3 at = tapAimPoint(*g);
                NavPath path = world.findPath(run.feet(), at, {1.0f, 1.5f, 1.0f});
                if (!path.found || !path.complete || path.length > best) continue;
                // Not one that only looks near: behind a wall from the mesh's end.
                if (path.points.empty() || flatDistance(path.points.back(), at) > 1.5f) continue;
                best = path.length;
                nearest = g;
            }
            if (nearest) took = take(*nearest, k.what, best);
        }
    }
    assemble();
}

bool Supplies::take(GameObject& g, const char* what, float detour) {
    Run& run = p_.run;
    ObjectRef ref = g.ref();
    run.trace("%s lies %.0f m away: take it\n", what, detour);
    try {
        for (int attempt = 0; attempt < kAttempts && ref.get() && !ref.get()->destroyed(); ++attempt) {
            if (!p_.walker.tryWalkTo(tapAimPoint(g), kTakeReach, what, 4)) break;
            if (!ref.get()) break;
            p_.view.tap(*ref.get(), what);
            run.wait(0.2f);
            if (p_.sight.anySees()) return false;
        }
    } catch (const GaveUp& g) {
        // A supply out of reach is no reason to give the escape up; the bad
        // end (a catch in Hard mode) is the end of the run.
        if (run.scene().name() == "badend") throw;
        run.trace("  (%s: %s)\n", what, g.why.c_str());
    }
    if (ref.get() && !ref.get()->destroyed()) {
        givenUp_.push_back(ref);
        return false;
    }
    return true;
}

// Both parts found: to the workbench, which puts the gun on it.
void Supplies::assemble() {
    Run& run = p_.run;
    if (run.globals().PartPistol < 2 || gunAssembled() || !p_.threats.calm()) return;
    GameObject* bench = nullptr;
    run.scene().visit(
        [&](GameObject& g) {
            if (!bench && g.getComponent(kBench)) bench = &g;
            return false;
        },
        true);
    if (!bench) return;
    run.trace("both parts of the stun gun: assemble it\n");
    try {
        for (int attempt = 0; attempt < kAttempts && !gunAssembled() && p_.threats.calm(); ++attempt) {
            p_.walker.walkToward(*bench, kTakeReach, "the workbench");
            p_.view.tap(*bench, "the workbench");
            run.wait(0.3f);
        }
    } catch (const GaveUp& g) {
        run.trace("  (the workbench: %s)\n", g.why.c_str());
    }
}

}  // namespace hh::autopilot
