/*
 * Works out which antagonists have the player in view and whether a place or a run would be
 * exposed to them. One list, regathered when the run's time changes, feeds both the flag check for
 * the present moment and the geometric check for a place not reached yet. The geometric check goes
 * from state to distance to angle, and casts rays last. Pointers and spans handed out refer to
 * that list, so they hold only until it is gathered again.
 */
#include "app/autopilot/Sight.h"

#include <algorithm>
#include <limits>

#include "app/autopilot/Geometry.h"
#include "app/autopilot/Pilot.h"
#include "game/enemies/Antagonist.h"
#include "game/enemies/DogGrandpa.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanPa.h"
#include "game/state/GameRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsSystem.h"

namespace hh::autopilot {

namespace {
// Their sight rule (the antagonists' own figures).
constexpr float kEyeHeight = 1.7f;
constexpr float kAimAboveBody = 0.8f;
constexpr float kFarthestSight = 50.0f;
constexpr float kAnyDirection = 7.0f, kDogAnyDirection = 12.0f;

bool within(const GameObject* ancestor, const GameObject* g) {
    return ancestor && isAncestorOrSelf(ancestor, g);
}
}  // namespace

const char* Hunter::name() const {
    return body->name().c_str();
}

Vec3 Hunter::at() const {
    return body->transform().position();
}

Vec3 Hunter::target(Pilot& p) const {
    game::EnemyRecords& r = game::gameRun(p.run.engine()).enemies;
    if (dog) return r.dogGrandpa.PositionGo;
    if (dynamic_cast<game::HumanPa*>(mind)) return r.humanPa.PositionGo;
    return r.humanMa.PositionGo;
}

bool Hunter::awake() const {
    return mind->State != game::Antagonist::kKnockedOut && mind->State != game::Antagonist::kEating;
}

// Nearness to `place` counts height, while the walk left is measured flat. A target 1 from `place`
// passes a `within` of 3, but a hunter 2 from that target counts as arrived, so the answer is
// false.
bool Hunter::comingTo(Pilot& p, Vec3 place, float within) const {
    if (mind->State != game::Antagonist::kWalk) return false;
    const Vec3 to = target(p);
    return distance(to, place) < within && flatDistance(at(), to) > 2.5f;
}

bool Hunter::guarding() const {
    return !dog && awake() && dynamic_cast<game::HumanPa*>(mind) && flatDistance(at(), mind->homePos) < 2.5f;
}

bool Hunter::holding() const {
    return mind->State == game::Antagonist::kAttack || mind->State == game::Antagonist::kAfterKick;
}

std::span<const Hunter> Sight::hunters() {
    // Gathered once a frame: a catch or a stun changes nothing of who is there.
    if (gatheredAt_ != p_.run.time()) {
        // The stamp starts at -1, so a first call at time 0 still gathers. Clearing comes before
        // the mode test, which leaves the list empty in mode 0.
        gatheredAt_ = p_.run.time();
        hunters_.clear();
        if (p_.run.mode() != 0)
            for (game::Antagonist* a : p_.run.scene().componentsOf<game::Antagonist>())
                if (a->gameObject().activeInHierarchy())
                    hunters_.push_back({&a->gameObject(), a, dynamic_cast<game::DogGrandpa*>(a) != nullptr});
    }
    return hunters_;
}

const Hunter* Sight::seeing() {
    const game::VariblesGlobal& v = p_.run.globals();
    for (const Hunter& h : hunters()) {
        int flag = h.dog ? v.DogSee : dynamic_cast<game::HumanPa*>(h.mind) ? v.PaSee : v.MaSee;
        // Knocked out with its flag still up from before: it sees nothing.
        if (flag == 1 && h.awake()) return &h;
    }
    return nullptr;
}

bool Sight::anySees() {
    const game::VariblesGlobal& v = p_.run.globals();
    // Reads the raw flags without asking who is awake, so this can be true while seeing() returns
    // null.
    return p_.run.mode() != 0 && (v.MaSee != 0 || v.PaSee != 0 || v.DogSee != 0);
}

bool Sight::couldSee(const Hunter& h, Vec3 body, float slack, std::span<GameObject* const> open) {
    if (!h.awake()) return false;
    const Vec3 me = h.at();
    const float dist = distance(body, me);
    if (dist > kFarthestSight) return false;
    // Taken at the hunter's own height, so a difference in height does not add to the angle.
    const Vec3 level{body.x, me.y, body.z};
    const float angle = angleBetween(h.body->transform().forward(), level - me);
    // Cone or nearness is enough: at 9 away and outside the cone a dog goes on to the ray test
    // (12), a person does not (7).
    if (!(angle < h.mind->AngleSee + slack || dist <= (h.dog ? kDogAnyDirection : kAnyDirection)))
        return false;
    return rayReaches(me + Vec3{0, kEyeHeight, 0}, body + Vec3{0, kAimAboveBody, 0}, open);
}

// Free all the way, past the antagonists' own bodies, the player's (the
// body may stand anywhere else now) and the doors to be opened.
bool Sight::rayReaches(Vec3 eye, Vec3 aim, std::span<GameObject* const> open) {
    PhysicsSystem* physics = p_.run.physics();
    if (!physics) return false;
    const Vec3 way = (aim - eye).normalized();
    const GameObject* player = &p_.run.player();
    Vec3 from = eye;
    for (int i = 0; i < 6; ++i) {
        const float left = distance(aim, from);
        auto hit = physics->raycast(from, way, left);
        if (!hit || !hit->object) return true;
        const GameObject* g = hit->object;
        bool passes = within(player, g);
        // The tag may sit on a parent of the object hit, so the whole chain upward is searched.
        for (const GameObject* t = g; t && !passes; t = parentOf(t)) passes = t->compareTag("Bot");
        for (GameObject* door : open) passes = passes || within(door, g);
        if (!passes) return false;
        // Restarts just past the surface, or the next ray could report the same hit again.
        from = hit->point + way * 0.05f;
    }
    return true;
}

bool Sight::outruns(const Hunter& h, const NavPath& path, float speed, float keep, float linger) {
    const NavAgent* agent = h.body->getComponent<NavAgent>();
    // `theirs` has a floor of 0.5, so a hunter standing still is still reckoned to give chase.
    const float theirs = agent ? std::max(agent->speed(), 0.5f) : 3.0f;
    const Vec3 them = h.at();
    const Vec3 end = path.points.empty() ? them : path.points.back();
    // On another floor the way to the body goes by the stairs: what counts
    // is the length of that walk to where the run ends.
    if (!path.points.empty() && std::abs(them.y - end.y) > 2.0f) {
        float mine = 0;
        for (size_t i = 1; i < path.points.size(); ++i) mine += distance(path.points[i - 1], path.points[i]);
        NavPath hers = p_.run.nav().findPath(them, end, {1.0f, 1.0f, 1.0f});
        if (!hers.found || !hers.complete) return true;
        // With 30 to walk at 3, a run of 20 at 5 and a linger of 1, 30 - 3 * (4 + 1) leaves 15.
        return hers.length - theirs * (mine / speed + linger) >= keep + 1.0f;
    }
    float walked = 0;
    for (size_t i = 1; i < path.points.size(); ++i) {
        const Vec3 a = path.points[i - 1], b = path.points[i];
        const float leg = flatDistance(a, b);
        for (float s = 0; s < leg; s += 0.5f) {
            const Vec3 at = a + (b - a) * (s / leg);
            // Measured from where the hunter stands now: 12 from a point reached after 10 at speed
            // 5, a hunter doing 3 has closed 6, leaving 6 to compare with `keep`.
            if (flatDistance(at, them) - theirs * (walked + s) / speed < keep) return false;
        }
        walked += leg;
    }
    return flatDistance(end, them) - theirs * (walked / speed + linger) >= keep + 1.0f;
}

const Hunter* Sight::exposed(Vec3 body, float slack, std::span<GameObject* const> open) {
    const Hunter* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Hunter& h : hunters()) {
        const float d = distance(h.at(), body);
        // Distance is compared first, so rays are spent only on a hunter nearer than the best so
        // far.
        if (d < best && couldSee(h, body, slack, open)) {
            best = d;
            nearest = &h;
        }
    }
    return nearest;
}

}  // namespace hh::autopilot
