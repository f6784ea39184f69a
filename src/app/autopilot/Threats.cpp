#include "app/autopilot/Threats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/autopilot/Geometry.h"
#include "app/autopilot/Pilot.h"
#include "game/enemies/Antagonist.h"
#include "game/state/VariblesGlobal.h"
#include "game/world/Door.h"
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
// The grandfather at his post does not go away: only a moment's wait for
// him to turn his back, not a long one with the grandmother about.
constexpr float kLongestHoldBackForAGuard = 3.0f;
// Coming this way: walking to a target this near the body, or walking
// towards it from this near.
constexpr float kTargetNear = 6.0f, kComing = 12.0f;
// The longest evasion, how far a hunt reaches (farther off and not seeing
// the body, the hunter is let be), and how near with nothing between is too
// near.
constexpr float kLongestEvasion = 45.0f, kHuntReach = 16.0f, kNear = 9.0f;
constexpr char kDrink[] = "IcoBankaEnergy";  // the HUD's drink button
constexpr float kRunSpeed = 4.0f;            // the player's, standing
constexpr float kDrinkWhenWithin = 10.0f;
// After a catch: how much of the way from the spawn point must be clear of
// their walks and searches, by how much, and the longest wait for it.
constexpr float kLowStretch = 25.0f, kLowClearance = 8.0f, kLongestLieLow = 45.0f;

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
    // The meat in hand goes to the dog whatever else is going on.
    if (p_.meat.throwIfNear()) return Answer::Replan;
    if (busy_) return Answer::None;
    if (waitWhileHeld()) return Answer::Waited;
    if (p_.hiding.inCabinet()) {
        // A touch meant for something beside it opened its door: out again
        // once nobody is near.
        p_.hiding.stayHidden();
        return Answer::Replan;
    }
    // The gun in hand: whoever comes is fired at first; after one with it,
    // nobody is run from.
    if (p_.gun.armed())
        for (const Hunter& h : p_.sight.hunters())
            if (hunting(h) && p_.gun.fireAt(h)) return Answer::Replan;
    if (p_.gun.disarming()) return Answer::None;
    if (const Hunter* h = p_.sight.seeing(); h && !p_.meat.welcomes(*h)) {
        evade(*h);
        return Answer::Replan;
    }
    for (Vec3 a : ahead)
        if (const Hunter* h = p_.sight.exposed(a + Vec3{0, kBodyAboveFeet, 0}, kTurnSlack, open);
            h && !p_.meat.welcomes(*h))
            return holdBack(*h, ahead, open);
    return Answer::None;
}

bool Threats::calm() {
    if (p_.sight.anySees()) return false;
    for (const Hunter& h : p_.sight.hunters())
        if (hunting(h)) return false;
    return true;
}

bool Threats::settle() {
    if (busy_ || settled_ > 300 || calm()) return false;
    ++settled_;
    if (waitWhileHeld()) return true;
    if (p_.gun.armed())
        for (const Hunter& h : p_.sight.hunters())
            if (hunting(h) && p_.gun.fireAt(h)) return true;
    for (const Hunter& h : p_.sight.hunters())
        if (hunting(h)) {
            evade(h);
            return true;
        }
    return false;
}

bool Threats::keepAwayFrom(GameObject& body) {
    Hunter h;
    if (busy_ || p_.gun.disarming() || !findHunter(&body, h) || !hunting(h)) return false;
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

// After the body: it sees the player, walks to where it last did (near
// the body still), or is near with nothing between.
bool Threats::hunting(Hunter h) {
    if (!h.awake() || p_.hiding.inCabinet() || p_.meat.welcomes(h)) return false;
    const Vec3 body = p_.run.player().transform().position(), feet = p_.run.feet();
    const Hunter* seeing = p_.sight.seeing();
    if (seeing && seeing->body == h.body) return true;
    // Not through a floor: the cellar lies under the yard by the post.
    const float d = distance(h.at(), feet);
    if (closeBy(h) && d < kHuntReach) return true;
    return d < kNear && p_.sight.couldSee(h, body, 360.0f);
}

// Walking to a target near the body, or standing at one (the grandfather
// at his post).
bool Threats::closeBy(Hunter h) {
    return h.mind->State == game::Antagonist::kWalk && distance(h.target(p_), p_.run.feet()) < kTargetNear;
}

bool Threats::drinkToOutrun(Hunter hunter) {
    Run& run = p_.run;
    const game::VariblesGlobal& v = run.globals();
    if (v.BankaEnergy <= 0 || v.BankaEnergyTime > 0 || !run.onScreen(kDrink)) return false;
    if (flatDistance(hunter.at(), run.feet()) > kDrinkWhenWithin) return false;
    run.press(kDrink);
    // The tap is read in the frames after it.
    for (int i = 0; i < 3 && v.BankaEnergyTime <= 0; ++i) run.frame();
    if (v.BankaEnergyTime <= 0) return false;
    ++run.counts().drinks;
    run.tell("%s is close: drank an energy drink", Run::called(hunter.name()).c_str());
    return true;
}

// Away until the hunt is over: a cabinet out of its reach if there is one,
// else from cover to cover, standing while it neither sees the body nor has
// a free line to it.
void Threats::evade(Hunter hunter) {
    Busy busy(busy_);
    Run& run = p_.run;
    GameObject* who = hunter.body;
    bool told = false;
    for (float t = 0; t < kLongestEvasion;) {
        if (run.caught() || !findHunter(who, hunter) || !hunting(hunter)) return;
        const bool seen = p_.sight.seeing() != nullptr;
        if (!told) {
            if (seen)
                run.tell("seen by %s: ran for it", Run::called(hunter.name()).c_str());
            else
                run.trace("%s is coming: get away\n", hunter.name());
            told = true;
        }
        if (seen) drinkToOutrun(hunter);
        if (!seen && p_.hiding.hideBefore(hunter)) return;
        if (run.caught()) return;
        const Vec3 body = run.player().transform().position(), feet = run.feet();
        const bool lineFree = p_.sight.couldSee(hunter, body, 360.0f);
        const bool comingHere =
            hunter.mind->State == game::Antagonist::kWalk && distance(hunter.target(p_), feet) < kTargetNear;
        NavPath path;
        std::optional<Vec3> spot;
        if (seen || lineFree || comingHere) spot = cover(hunter, path);
        if (!spot && (lineFree || comingHere) && p_.hiding.hideAtHand(hunter)) return;
        if (!spot) {
            // Out of its sight and it is not coming, or nowhere better: stand.
            run.fingers().setStick({0, 0});
            run.frame();
            t += run.frameTime();
            continue;
        }
        ++run.counts().flights;
        run.trace("  (to cover at %.1f %.1f, %.1f m from %s)\n", spot->x, spot->z,
                  flatDistance(*spot, hunter.at()), hunter.name());
        const float before = run.time();
        for (int attempt = 0; attempt < 3 && !run.caught(); ++attempt) {
            if (p_.walker.follow(path, *spot, 0.5f)) break;
            path = run.nav().findPath(run.feet(), *spot, {0.3f, 1.0f, 0.3f});
            if (!path.found) break;
        }
        // A walk cut short before a frame passed (a door in the way):
        // the game goes on meanwhile.
        if (run.time() == before) run.frame();
        t += std::max(run.time() - before, run.frameTime());
    }
}

// From `spot`, a way on that leads farther from `them` without passing
// them: not a corner where the hunt ends.
bool Threats::wayOnFrom(Vec3 spot, Vec3 them) {
    NavWorld& world = p_.run.nav();
    const float here = flatDistance(spot, them);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f * kDegToRad;
        auto far =
            world.nearestPoint(spot + Vec3{std::sin(a) * 9.0f, 0, std::cos(a) * 9.0f}, {1.5f, 1.0f, 1.5f});
        if (!far || flatDistance(*far, them) < here + 4.0f) continue;
        NavPath path = world.findPath(spot, *far, {0.3f, 1.0f, 0.3f});
        if (!path.found || !path.complete || path.length > 16.0f) continue;
        if (std::none_of(path.points.begin(), path.points.end(),
                         [&](Vec3 c) { return flatDistance(c, them) < 4.0f; }))
            return true;
    }
    return false;
}

std::optional<Vec3> Threats::cover(Hunter hunter, NavPath& bestPath) {
    Run& run = p_.run;
    NavWorld& world = run.nav();
    const Vec3 from = run.feet(), them = hunter.at();
    // Where it walks to: its target when it walks, else where it stands.
    const Vec3 going = hunter.mind->State == game::Antagonist::kWalk ? hunter.target(p_) : them;
    const float now = flatDistance(from, them);
    struct Candidate {
        Vec3 spot;
        NavPath path;
        float score;
    };
    std::vector<Candidate> candidates;
    for (float r : {4.0f, 7.0f, 10.0f, 14.0f})
        for (int i = 0; i < 16; ++i) {
            float a = static_cast<float>(i) * 22.5f * kDegToRad;
            auto spot =
                world.nearestPoint(from + Vec3{std::sin(a) * r, 0, std::cos(a) * r}, {1.5f, 1.0f, 1.5f});
            if (!spot || flatDistance(*spot, them) < std::min(now + 2.0f, 8.0f)) continue;
            NavPath path = world.findPath(from, *spot, {0.3f, 1.0f, 0.3f});
            if (!path.found || !path.complete || path.length > 28.0f) continue;
            // Not past them, nor through where they are going (unless it is
            // where the body stands already).
            bool pastThem = std::any_of(path.points.begin(), path.points.end(), [&](Vec3 c) {
                return flatDistance(c, them) < 3.0f ||
                       (flatDistance(c, going) < 2.5f && flatDistance(c, from) > 2.5f);
            });
            if (pastThem) continue;
            // Not from one into the arms of another: clear of the others'
            // view and reach, the way there too.
            if (intoAnother(hunter, *spot, path)) continue;
            // A door on the way costs the time it takes to open it: too much
            // with them close behind.
            int doors = 0;
            bool locked = false;
            for (size_t k = 1; k < path.points.size(); ++k)
                for (GameObject* door : p_.doors.closedOnTheWay(path.points[k - 1], path.points[k])) {
                    ++doors;
                    // The mesh runs on through a locked door: no way out.
                    const game::Door* d = door->getComponent<game::Door>();
                    locked = locked || (d && d->Lock);
                }
            if (locked || (doors > 0 && now < 5.0f)) continue;
            if (!p_.sight.outruns(hunter, path, kRunSpeed, 2.5f, 1.5f * static_cast<float>(doors))) continue;
            const Vec3 at = *spot + Vec3{0, kBodyAboveFeet, 0};
            // Out of its sight whichever way it faces: the ray blocked.
            const bool hidden = !p_.sight.couldSee(hunter, at, 360.0f);
            const float score = (hidden ? 8.0f : 0.0f) + std::min(flatDistance(*spot, them), 12.0f) +
                                0.5f * std::min(flatDistance(*spot, going), 8.0f) - 0.5f * path.length -
                                4.0f * static_cast<float>(doors);
            candidates.push_back({*spot, std::move(path), score});
        }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    // The best that is no corner; failing that, the best.
    for (size_t i = 0; i < candidates.size() && i < 5; ++i)
        if (wayOnFrom(candidates[i].spot, them)) {
            bestPath = std::move(candidates[i].path);
            return candidates[i].spot;
        }
    if (candidates.empty()) return std::nullopt;
    bestPath = std::move(candidates.front().path);
    return candidates.front().spot;
}

bool Threats::intoAnother(Hunter hunter, Vec3 spot, const NavPath& path) {
    for (const Hunter& other : p_.sight.hunters()) {
        if (other.body == hunter.body || !other.awake()) continue;
        const Vec3 them = other.at();
        if (flatDistance(spot, them) < kNear ||
            p_.sight.couldSee(other, spot + Vec3{0, kBodyAboveFeet, 0}, kTurnSlack))
            return true;
        if (std::any_of(path.points.begin(), path.points.end(),
                        [&](Vec3 c) { return flatDistance(c, them) < 5.0f; }))
            return true;
    }
    return false;
}

bool Threats::lieLowAfterCatch(const NavPath& path) {
    Run& run = p_.run;
    const int catches = run.counts().catches + run.counts().bites;
    if (catches == catchesSeen_ || busy_) return false;
    catchesSeen_ = catches;
    // The catch is seen to now: a run to a cabinet from here must not take
    // it for a fresh one and stop before its first step.
    run.forgetCatch();
    if (p_.sight.hunters().empty() || path.points.empty()) return false;
    const Vec3 spawn = path.points.front();
    std::vector<Vec3> way{path.points.front()};
    float walked = 0;
    for (size_t i = 1; i < path.points.size() && walked < kLowStretch; ++i) {
        const Vec3 a = path.points[i - 1], b = path.points[i];
        const float leg = distance(a, b);
        for (float s = 2.0f; s <= leg && walked + s < kLowStretch; s += 2.0f)
            way.push_back(a + (b - a) * (s / leg));
        way.push_back(b);
        walked += leg;
    }
    auto near = [&](Vec3 at) {
        return std::any_of(way.begin(), way.end(), [&](Vec3 w) {
            return flatDistance(at, w) < kLowClearance && std::abs(at.y - w.y) < 2.5f;
        });
    };
    auto inTheWay = [&](const Hunter& h) {
        if (!h.awake()) return false;
        return near(h.at()) || (h.mind->State == game::Antagonist::kWalk && near(h.target(p_)));
    };
    float t = 0;
    auto again = [&] { return run.counts().catches + run.counts().bites != catches; };
    for (; t < kLongestLieLow && !again() && !p_.sight.anySees(); t += run.frameTime()) {
        const auto hunters = p_.sight.hunters();
        auto who = std::find_if(hunters.begin(), hunters.end(), inTheWay);
        if (who == hunters.end()) break;
        if (t == 0) run.trace("lie low: someone walks or searches on the way from the spawn point\n");
        // Coming to the spawn point itself (the catch was by it): not found
        // standing there, but in a cabinet.
        const Hunter h = *who;
        const Vec3 to = h.mind->State == game::Antagonist::kWalk ? h.target(p_) : h.at();
        if (flatDistance(to, spawn) < kLowClearance && std::abs(to.y - spawn.y) < 2.5f) {
            Busy busy(busy_);
            if (p_.hiding.hideBefore(h)) return true;
        }
        run.fingers().setStick({0, 0});
        run.frame();
    }
    if (t > 0) run.trace("  (lay low for %.1f s)\n", t);
    return false;
}

// The way ahead lies in someone's view: stand where it does not see the
// body and let the patrol pass or turn away; when it comes this way, or the
// body stands in its view, away.
Answer Threats::holdBack(Hunter hunter, std::span<const Vec3> ahead, std::span<GameObject* const> open) {
    Run& run = p_.run;
    if (run.time() - gaveUpWaitingAt_ < 8.0f && flatDistance(run.feet(), gaveUpWaitingWhere_) < 3.0f)
        return Answer::None;
    Busy busy(busy_);
    run.trace("the way ahead is in %s's view: wait\n", hunter.name());
    if (run.verbose()) {
        const Vec3 f = run.feet(), them = hunter.at();
        run.trace("  (at %.1f %.1f %.1f, %s at %.1f %.1f%s)\n", f.x, f.y, f.z, hunter.name(), them.x, them.z,
                  hunter.guarding() ? ", at his post" : "");
    }
    run.fingers().setStick({0, 0});
    p_.view.releaseLook();
    GameObject* who = hunter.body;
    const float longest = hunter.guarding() ? kLongestHoldBackForAGuard : kLongestHoldBack;
    for (float t = 0; t < longest; t += run.frameTime()) {
        if (run.caught()) return Answer::Replan;
        if (!findHunter(who, hunter)) return Answer::Waited;
        // Whoever comes meanwhile, the one watched or another from behind
        // (the grandmother down the hall while the grandfather's post is
        // watched): away from that one.
        const Hunter* after = hunting(hunter) ? &hunter : nullptr;
        for (const Hunter& other : p_.sight.hunters())
            if (!after && other.body != who && hunting(other)) after = &other;
        if (after) {
            const Hunter from = *after;
            busy_ = false;
            evade(from);
            return Answer::Replan;
        }
        bool clear = true;
        for (Vec3 a : ahead)
            clear = clear && !p_.sight.couldSee(hunter, a + Vec3{0, kBodyAboveFeet, 0}, kTurnSlack, open);
        if (clear) {
            run.trace("  (the way is clear after %.1f s)\n", t);
            return Answer::Waited;
        }
        run.frame();
    }
    run.trace("  (waited %.0f s: on regardless)\n", longest);
    gaveUpWaitingAt_ = run.time();
    gaveUpWaitingWhere_ = run.feet();
    return Answer::Waited;
}

}  // namespace hh::autopilot
