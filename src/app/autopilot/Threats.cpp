#include "app/autopilot/Threats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autopilot/Geometry.h"
#include "app/autopilot/Pilot.h"
#include "game/enemies/Antagonist.h"
#include "game/state/VariblesGlobal.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/scene/SceneComponents.h"

namespace hh::autopilot {

namespace {

constexpr float kBodyAboveFeet = 0.9015f;
// Waiting for a patrol to pass: the cone widened by what they turn while
// the body gets there, and the longest wait.
constexpr float kTurnSlack = 25.0f;
constexpr float kLongestHoldBack = 10.0f;
// Coming this way: walking to a target this near the body, or walking
// towards it from this near.
constexpr float kTargetNear = 6.0f, kComing = 12.0f;
// The longest evasion, and how far a hunt reaches: farther off and not
// seeing the body, the hunter is let be.
constexpr float kLongestEvasion = 45.0f, kHuntReach = 14.0f;
constexpr char kDrink[] = "IcoBankaEnergy";  // the HUD's drink button
constexpr float kDrinkWhenWithin = 10.0f;

// Scoped: answering, so the walks of the answer ask nothing.
struct Busy {
    bool& flag;
    bool was;
    explicit Busy(bool& f) : flag(f), was(f) { flag = true; }
    ~Busy() { flag = was; }
};

}  // namespace

GameObject* Threats::spotted() {
    if (busy_) return nullptr;
    const Hunter* h = p_.sight.seeing();
    return h ? h->body : nullptr;
}

bool Threats::findHunter(GameObject* body, Hunter& out) {
    for (const Hunter& h : p_.sight.hunters())
        if (h.body == body) {
            out = h;
            return true;
        }
    return false;
}

Answer Threats::answer(std::span<const Vec3> ahead, std::span<GameObject* const> open) {
    if (busy_) return Answer::None;
    if (waitWhileHeld()) return Answer::Waited;
    if (p_.hiding.inCabinet()) {
        // A touch meant for something beside it opened its door: out again
        // once nobody is near.
        p_.hiding.stayHidden();
        return Answer::Replan;
    }
    if (const Hunter* h = p_.sight.seeing()) {
        evade(*h);
        return Answer::Replan;
    }
    for (Vec3 a : ahead)
        if (const Hunter* h = p_.sight.exposed(a + Vec3{0, kBodyAboveFeet, 0}, kTurnSlack, open))
            return holdBack(*h, ahead, open);
    return Answer::None;
}

bool Threats::keepAwayFrom(GameObject& body) {
    Hunter h;
    if (busy_ || !findHunter(&body, h) || !h.awake()) return false;
    evade(h);
    return true;
}

bool Threats::waitWhileHeld() {
    Run& run = p_.run;
    const auto hunters = p_.sight.hunters();
    if (run.globals().PlayerHide == 0 ||
        std::none_of(hunters.begin(), hunters.end(), [](const Hunter& h) { return h.holding(); }))
        return false;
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

// On the way here: its target is by the body, or it walks this way and is
// near.
bool Threats::coming(Hunter h) {
    if (h.mind->State != game::Antagonist::kWalk) return false;
    const Vec3 feet = p_.run.feet(), at = h.at();
    if (flatDistance(h.target(p_), feet) < kTargetNear) return true;
    const NavAgent* agent = h.body->getComponent<NavAgent>();
    const Vec3 v = agent ? agent->velocity() : Vec3{};
    const Vec3 toBody{feet.x - at.x, 0, feet.z - at.z};
    return flatDistance(at, feet) < kComing && dot(v, toBody) > 0.3f * toBody.length();
}

// Still a danger to the body where it stands.
bool Threats::dangerous(Hunter h) {
    if (!h.awake() || p_.hiding.inCabinet()) return false;
    const Vec3 body = p_.run.player().transform().position(), feet = p_.run.feet();
    const float d = flatDistance(h.at(), feet);
    if (p_.sight.seeing() && p_.sight.seeing()->body == h.body) return true;
    if (coming(h)) return true;
    if (h.mind->State == game::Antagonist::kSearch && d < 9.0f) return true;
    return d < kHuntReach && p_.sight.couldSee(h, body, kTurnSlack);
}

bool Threats::drinkToOutrun(Hunter hunter) {
    Run& run = p_.run;
    const game::VariblesGlobal& v = run.globals();
    if (v.BankaEnergy <= 0 || v.BankaEnergyTime > 0 || !run.find(kDrink)) return false;
    if (flatDistance(hunter.at(), run.feet()) > kDrinkWhenWithin) return false;
    run.say("%s is close: drink\n", hunter.name());
    run.press(kDrink);
    if (v.BankaEnergyTime > 0) ++run.counts().drinks;
    return true;
}

// Away until the hunt is over: a cabinet out of its reach if there is one,
// else from cover to cover, standing while the body is out of its sight and
// it is not coming.
void Threats::evade(Hunter hunter) {
    Busy busy(busy_);
    Run& run = p_.run;
    GameObject* who = hunter.body;
    bool told = false;
    for (float t = 0; t < kLongestEvasion;) {
        if (run.caught() || !findHunter(who, hunter) || !dangerous(hunter)) return;
        const bool seen = p_.sight.seeing() != nullptr;
        if (!told) {
            run.say(seen ? "seen by %s: get away\n" : "%s is coming: get away\n", hunter.name());
            told = true;
        }
        if (seen) drinkToOutrun(hunter);
        if (seen ? p_.hiding.hideFrom(hunter) : p_.hiding.hideBefore(hunter)) return;
        if (run.caught()) return;
        const Vec3 body = run.player().transform().position();
        if (!seen && !coming(hunter) && !p_.sight.couldSee(hunter, body, kTurnSlack)) {
            // Out of its sight, and it is not coming: stand.
            run.fingers().setStick({0, 0});
            run.frame();
            t += run.frameTime();
            continue;
        }
        NavPath path;
        std::optional<Vec3> spot = cover(hunter, path);
        if (!spot) {
            {
                Vec3 f = run.feet(), h = hunter.at(), g = hunter.target(p_);
                run.trace("  (DBG no cover: at %.1f %.1f, %s at %.1f %.1f state %d going %.1f %.1f seen %d)\n", f.x, f.z,
                          hunter.name(), h.x, h.z, hunter.mind->State, g.x, g.z, seen);
            }
            run.fingers().setStick({0, 0});
            run.frame();
            t += run.frameTime();
            continue;
        }
        ++run.counts().flights;
        run.trace("  (to cover at %.1f %.1f, %.1f m from %s)\n", spot->x, spot->z, flatDistance(*spot, hunter.at()),
                  hunter.name());
        const float before = run.time();
        p_.walker.follow(path, *spot, 0.5f);
        t += std::max(run.time() - before, run.frameTime());
    }
}

std::optional<Vec3> Threats::cover(Hunter hunter, NavPath& bestPath) {
    Run& run = p_.run;
    NavWorld& world = run.nav();
    const Vec3 from = run.feet(), them = hunter.at();
    // Where it walks to: its target when it walks, else where it stands.
    const Vec3 going = hunter.mind->State == game::Antagonist::kWalk ? hunter.target(p_) : them;
    const float now = flatDistance(from, them);
    std::optional<Vec3> best;
    float bestScore = -std::numeric_limits<float>::max();
    for (float r : {3.0f, 5.5f, 8.0f, 11.0f, 14.0f})
        for (int i = 0; i < 16; ++i) {
            float a = static_cast<float>(i) * 22.5f * kDegToRad;
            auto spot = world.nearestPoint(from + Vec3{std::sin(a) * r, 0, std::cos(a) * r}, {1.0f, 1.0f, 1.0f});
            if (!spot || flatDistance(*spot, them) < std::min(now, 6.0f)) continue;
            NavPath path = world.findPath(from, *spot, {0.3f, 1.0f, 0.3f});
            if (!path.found || !path.complete || path.length > 20.0f) continue;
            // Not past them, nor through where they are going (unless it is
            // where the body stands already).
            bool pastThem = std::any_of(path.points.begin(), path.points.end(), [&](Vec3 c) {
                return flatDistance(c, them) < 3.0f ||
                       (flatDistance(c, going) < 2.5f && flatDistance(c, from) > 2.5f);
            });
            if (pastThem) continue;
            // A door on the way costs the time it takes to open it: too much
            // with them close behind.
            int doors = 0;
            for (size_t k = 1; k < path.points.size(); ++k)
                doors += static_cast<int>(p_.doors.closedOnTheWay(path.points[k - 1], path.points[k]).size());
            if (doors > 0 && now < 4.5f) continue;
            const Vec3 at = *spot + Vec3{0, kBodyAboveFeet, 0};
            // Out of its sight whichever way it faces: the ray blocked.
            const bool hidden = !p_.sight.couldSee(hunter, at, 360.0f);
            const float score = (hidden ? 15.0f : 0.0f) + std::min(flatDistance(*spot, them), 15.0f) +
                                0.8f * std::min(flatDistance(*spot, going), 10.0f) - 0.6f * path.length -
                                4.0f * static_cast<float>(doors);
            if (score > bestScore) {
                bestScore = score;
                best = spot;
                bestPath = path;
            }
        }
    return best;
}

// The way ahead lies in someone's view: stand where it does not see the
// body and let the patrol pass or turn away; when it comes this way, or the
// body stands in its view, away.
Answer Threats::holdBack(Hunter hunter, std::span<const Vec3> ahead, std::span<GameObject* const> open) {
    Run& run = p_.run;
    if (run.time() - gaveUpWaitingAt_ < 8.0f && flatDistance(run.feet(), gaveUpWaitingWhere_) < 3.0f)
        return Answer::None;
    Busy busy(busy_);
    run.say("the way ahead is in %s's view: wait\n", hunter.name());
    run.fingers().setStick({0, 0});
    p_.view.releaseLook();
    GameObject* who = hunter.body;
    for (float t = 0; t < kLongestHoldBack; t += run.frameTime()) {
        if (run.caught()) return Answer::Replan;
        if (!findHunter(who, hunter)) return Answer::Waited;
        const Vec3 body = run.player().transform().position();
        if (p_.sight.seeing() || coming(hunter) || p_.sight.couldSee(hunter, body, kTurnSlack)) {
            busy_ = false;
            evade(hunter);
            return Answer::Replan;
        }
        bool clear = true;
        for (Vec3 a : ahead) clear = clear && !p_.sight.couldSee(hunter, a + Vec3{0, kBodyAboveFeet, 0}, kTurnSlack, open);
        if (clear) {
            run.trace("  (the way is clear after %.1f s)\n", t);
            return Answer::Waited;
        }
        run.frame();
    }
    run.trace("  (waited %.0f s: on regardless)\n", kLongestHoldBack);
    gaveUpWaitingAt_ = run.time();
    gaveUpWaitingWhere_ = run.feet();
    return Answer::Waited;
}

}  // namespace hh::autopilot
