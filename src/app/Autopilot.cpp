#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "app/ScenarioInput.h"
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/Viewpoint.h"
#include "platform/ui/UiSystem.h"

namespace hh {

namespace {

constexpr input::FingerId kTapFinger{901, 1};
constexpr input::FingerId kLookFinger{901, 2};
constexpr input::FingerId kCardFinger{901, 3};
constexpr input::FingerId kButtonFinger{901, 4};
constexpr float kEyeAboveFeet = 0.9015f;  // the player body's centre over its feet
constexpr int kMaxCatches = 40;           // past this, a catch costs a try again
constexpr int kMaxFlights = 200;          // past this, being seen no longer sends it running

struct GaveUp {
    std::string why;
};

float wrapDegrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// From `p` to the segment a-b, on the ground plane.
float flatDistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec2 ab{b.x - a.x, b.z - a.z}, ap{p.x - a.x, p.z - a.z};
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 1e-6f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(ap.x - ab.x * t, ap.y - ab.y * t);
}

bool boolField(GameObject& g, const char* script, const char* field) {
    Component* c = g.getComponent(script);
    const FieldInfo* f = c ? c->type().field(field) : nullptr;
    if (!f || f->kind != FieldKind::Bool) return false;
    bool v = false;
    detail::setValue(v, f->get(c->type().cast(c)));
    return v;
}

GameObject* parentOf(const GameObject* g) {
    const Transform* p = g->transform().parent();
    return p ? &p->gameObject() : nullptr;
}

bool isAncestorOrSelf(const GameObject* a, const GameObject* b) {
    for (const Transform* t = b ? &b->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == a) return true;
    return false;
}

class Pilot {
  public:
    Pilot(Engine& e, const AutopilotOptions& o) : engine_(e), o_(o) {}

    int run() {
        game::globals(engine_).GameMode = o_.mode;
        if (!engine_.loadSceneNow("game").empty()) {
            std::fprintf(o_.out, "autopilot: the scene \"game\" did not load\n");
            return 1;
        }
        lastDeaths_ = globals().Death;
        engine_.runCreationHandlers();
        try {
            wait(4.0f);  // the opening walk
            playCar();
            // The escape loads the closing scene a frame or so later.
            for (int i = 0; i < 120 && !finished(); ++i) frame();
            if (!finished()) throw GaveUp{"the car did not drive off"};
        } catch (const GaveUp& g) {
            if (finished()) return reached();
            std::fprintf(o_.out, "autopilot: gave up after %.1f s of game time, %d catches: %s\n",
                         engine_.time().time, catches_, g.why.c_str());
            return 1;
        }
        return reached();
    }

  private:
    struct Finished {};

    int reached() {
        const auto& v = game::globals(engine_);
        std::fprintf(o_.out,
                     "reached \"final\" after %.1f s of game time, %d catches; Level %d, Achievement1 %d\n",
                     engine_.time().time, catches_, v.Level, v.Achievement1);
        return 0;
    }

    bool finished() const { return engine_.scene() && engine_.scene()->name() == "final"; }
    Scene& scene() const { return *engine_.scene(); }
    UiSystem& ui() const { return *engine_.system<UiSystem>(); }
    game::VariblesGlobal& globals() const { return game::globals(engine_); }

    GameObject& player() const {
        GameObject* p = player_.get();
        if (!p) {
            p = engine_.scene() ? scene().findWithTag("Player") : nullptr;
            if (!p) throw GaveUp{"no player in the scene"};
            player_ = p->ref();
        }
        return *p;
    }
    Vec3 feet() const { return player().transform().position() - Vec3{0, kEyeAboveFeet, 0}; }
    GameObject* find(const std::string& name) const { return engine_.scene() ? scene().find(name) : nullptr; }
    GameObject& need(const std::string& name) const {
        GameObject* g = find(name);
        if (!g) throw GaveUp{"no object \"" + name + "\" to go to"};
        return *g;
    }

    // One frame of the game, with the catch watch and the card that asks
    // for a rating (it covers the screen until it is closed).
    void frame() {
        if (finished()) throw Finished{};
        engine_.frame(o_.frameTime);
        if (engine_.time().time > o_.timeLimit) throw GaveUp{"out of time"};
        watchCatch();
        closeCard();
    }
    void closeCard() {
        if (cardFingerDown_) {
            ui().push(input::FingerUp{kCardFinger, cardAt_});
            cardFingerDown_ = false;
            return;
        }
        GameObject* canvas = canvas_.get();
        if (!canvas) {
            canvas = find("Canvas");
            canvas_ = canvas ? canvas->ref() : ObjectRef{};
        }
        Transform* close = canvas ? canvas->transform().find("PanelSafeZone/Card/ButtonClose") : nullptr;
        if (!close || !close->gameObject().activeInHierarchy() ||
            !ui().screenCenterOf(close->gameObject(), cardAt_))
            return;
        std::fprintf(o_.out, "close the rating card\n");
        ui().push(input::FingerDown{kCardFinger, cardAt_});
        cardFingerDown_ = true;
    }
    void wait(float seconds) {
        setStick({0, 0});
        for (float t = 0; t < seconds; t += o_.frameTime) frame();
    }

    // A catch empties the hand and puts the player back at the spawn point;
    // the game counts them.
    void watchCatch() {
        int deaths = globals().Death;
        if (deaths > lastDeaths_) {
            catches_ += deaths - lastDeaths_;
            std::fprintf(o_.out, "caught: back at the spawn point\n");
            caughtFlag_ = true;
        }
        lastDeaths_ = deaths;
    }

    void setStick(Vec2 v) {
        for (Joystick* j : scene().componentsOf<Joystick>())
            if (j->gameObject().activeInHierarchy()) {
                j->setValue(v);
                return;
            }
    }

    Camera* camera() const { return activeCamera(scene()); }
    float yaw() const {
        Vec3 f = player().transform().forward();
        return std::atan2(f.x, f.z) * kRadToDeg;
    }
    float pitch() const {
        Camera* c = camera();
        if (!c) return 0;
        Vec3 f = c->transform().forward();
        return -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRadToDeg;
    }

    // Drags the look finger by the pixels that turn the view by the given
    // degrees (as far as one frame's drag goes); the look area takes it in
    // the next frame.
    void drag(float dYaw, float dPitch) {
        float sens = std::max(0.05f, globals().Sensitivity);
        Vec2 d{std::clamp(dYaw / sens, -40.0f, 40.0f), std::clamp(dPitch / sens, -40.0f, 40.0f)};
        if (lookDown_ && !keepsRoom(lookAt_ + d)) {
            // Lifted before it leaves the screen or drifts far from where it
            // went down; put down again on the next frame.
            ui().push(input::FingerUp{kLookFinger, lookAt_});
            lookDown_ = false;
            return;
        }
        if (!lookDown_) {
            if (!lookHome()) return;
            lookAt_ = lookHome_;
            ui().push(input::FingerDown{kLookFinger, lookAt_});
            lookDown_ = true;
            return;
        }
        if (std::abs(d.x) < 0.01f && std::abs(d.y) < 0.01f) return;
        lookAt_ = lookAt_ + d;
        ui().push(input::FingerMove{kLookFinger, lookAt_, d});
    }
    bool keepsRoom(Vec2 at) const {
        Vec2 size = ui().screenSize();
        return (at - lookHome_).length() < 250 && at.x > 8 && at.y > 8 && at.x < size.x - 8 &&
               at.y < size.y - 8;
    }
    // Where a finger put down reaches the look area with room to drag: the
    // screen's centre, unless a hint or an icon lies over it or something to
    // take is seen there; then the free point nearest to it.
    bool lookHome() {
        GameObject* area = nullptr;
        for (TouchArea* a : scene().componentsOf<TouchArea>())
            if (!area && a->gameObject().activeInHierarchy()) area = &a->gameObject();
        if (!area) return false;
        Vec2 size = ui().screenSize(), centre = size * 0.5f;
        // A finger put down on the look area also touches the world behind
        // it: not where that would pick up or open something.
        auto free = [&](Vec2 at) {
            if (ui().elementAt(at) != area) return false;
            PhysicsSystem* physics = engine_.system<PhysicsSystem>();
            GameObject* seen = physics ? physics->pick(at, size) : nullptr;
            for (const Transform* t = seen ? &seen->transform() : nullptr; t; t = t->parent())
                for (auto& c : t->gameObject().components())
                    if (dynamic_cast<const Behaviour*>(c.get())) return false;
            return true;
        };
        if (free(centre)) {
            lookHome_ = centre;
            return true;
        }
        float best = std::numeric_limits<float>::max();
        for (float fx = 0.05f; fx < 1; fx += 0.05f)
            for (float fy = 0.05f; fy < 1; fy += 0.05f) {
                Vec2 at{size.x * fx, size.y * fy};
                float d = (at - centre).length();
                if (d < best && free(at)) {
                    best = d;
                    lookHome_ = at;
                }
            }
        if (best == std::numeric_limits<float>::max() && o_.verbose) {
            PhysicsSystem* physics = engine_.system<PhysicsSystem>();
            GameObject* seen = physics ? physics->pick(centre, size) : nullptr;
            GameObject* over = ui().elementAt(centre);
            std::fprintf(o_.out, "  (no look home: centre shows %s under %s)\n",
                         seen ? seen->path().c_str() : "-", over ? over->path().c_str() : "-");
        }
        return best < std::numeric_limits<float>::max();
    }
    void releaseLook() {
        if (!lookDown_) return;
        ui().push(input::FingerUp{kLookFinger, lookAt_});
        lookDown_ = false;
    }

    // Turns the view onto a point, standing still.
    void face(Vec3 target) {
        setStick({0, 0});
        for (int i = 0; i < 240; ++i) {
            if (spotted()) break;  // no time to look round: the walk runs first
            Camera* c = camera();
            if (!c) throw GaveUp{"no camera"};
            Vec3 d = target - c->transform().position();
            float wantYaw = std::atan2(d.x, d.z) * kRadToDeg;
            float wantPitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * kRadToDeg;
            float ey = wrapDegrees(wantYaw - yaw()), ep = wantPitch - pitch();
            // Near enough: the touch goes where the target is seen, not at the
            // screen's centre.
            if (std::abs(ey) < 3.0f && std::abs(ep) < 3.0f) {
                releaseLook();
                frame();
                return;
            }
            drag(ey, ep);
            frame();
        }
        releaseLook();
    }

    // A tap on an object as the player gives it: face it, touch where it is
    // seen, lift the finger a frame later. True when the touch reached it.
    bool tap(GameObject& g, const std::string& label) {
        ObjectRef ref = g.ref();
        face(tapAimPoint(g));
        if (!ref.get()) return false;
        Camera* c = camera();
        if (!c) return false;
        Viewpoint v = Viewpoint::of(*c, ui().screenSize());
        auto p = v.project(tapAimPoint(*ref.get()));
        if (!p || !v.onScreen(*p)) {
            if (o_.verbose) {
                Vec3 a = tapAimPoint(*ref.get());
                std::fprintf(o_.out, "  (%s is off the screen at %.2f %.2f %.2f)\n", label.c_str(), a.x, a.y,
                             a.z);
            }
            return false;
        }
        std::fprintf(o_.out, "tap %s\n", label.c_str());
        ui().push(input::FingerDown{kTapFinger, *p});
        frame();
        bool hit = isAncestorOrSelf(ref.get(), ui().lastWorldPress());
        if (o_.verbose)
            std::fprintf(o_.out, "  (holding %s, at %.0f,%.0f reached %s; player %.2f %.2f %.2f)\n",
                         globals().SelectObject.c_str(), p->x, p->y,
                         ui().lastWorldPress() ? ui().lastWorldPress()->path().c_str() : "nothing", feet().x,
                         feet().y, feet().z);
        ui().push(input::FingerUp{kTapFinger, *p});
        frame();
        return hit;
    }

    // Walks the navigation mesh's path until within `reach` of `target`,
    // opening the closed doors on the way.
    void walkTo(Vec3 target, float reach, const std::string& label) {
        if (!tryWalkTo(target, reach, label, 16)) throw GaveUp{"could not get to " + label};
    }
    bool tryWalkTo(Vec3 target, float reach, const std::string& label, int attempts) {
        std::fprintf(o_.out, "walk to %s\n", label.c_str());
        rounded_.clear();
        clearedThisWalk_ = false;
        NavSystem* nav = engine_.system<NavSystem>();
        NavWorld* world = nav ? nav->world() : nullptr;
        if (!world || !world->hasMesh()) throw GaveUp{"no navigation mesh"};
        for (int attempt = 0; attempt < attempts; ++attempt) {
            // Snapped near its own height first, so that a target in the
            // cellar is not taken for the floor above it.
            NavPath path = world->findPath(feet(), target, {2.0f, 1.2f, 2.0f});
            if (!path.found) path = world->findPath(feet(), target, {2.0f, 3.0f, 2.0f});
            if (!path.found) throw GaveUp{"no path to " + label};
            if (o_.verbose) {
                std::fprintf(o_.out,
                             "  (path of %zu corners, complete %d, from %.2f %.2f %.2f:", path.points.size(),
                             path.complete, feet().x, feet().y, feet().z);
                for (auto& c : path.points) std::fprintf(o_.out, " %.1f,%.1f,%.1f", c.x, c.y, c.z);
                std::fprintf(o_.out, ")\n");
            }
            if (follow(path, target, reach)) return true;
            // A catch costs no try: the walk starts again from the spawn point.
            if (caughtFlag_ && catches_ < kMaxCatches) --attempt;
        }
        return false;
    }

    // Goes to where `g` can be tapped: a spot on the mesh within `reach` of
    // it, from where it is seen at eye height, with the shortest walk. The
    // nearest point of the mesh alone may lie behind a wall (the yard
    // outside for a box piled against the inside of the wall).
    void walkToward(GameObject& g, float reach, const std::string& label) {
        // The spot is chosen again after a few tries: a door opened on the
        // way may have swung its leaf onto it.
        for (int round = 0; round < 4; ++round) {
            std::optional<Vec3> spot = tapSpot(g, reach);
            if (!spot) return walkTo(tapAimPoint(g), reach, label);
            if (tryWalkTo(*spot, 0.3f, label, 4)) return;
        }
        throw GaveUp{"could not get to " + label};
    }
    std::optional<Vec3> tapSpot(GameObject& g, float reach) {
        NavSystem* nav = engine_.system<NavSystem>();
        NavWorld* world = nav ? nav->world() : nullptr;
        PhysicsSystem* physics = engine_.system<PhysicsSystem>();
        if (!world || !physics) throw GaveUp{"no navigation mesh"};
        const Vec3 aim = tapAimPoint(g), from = feet();
        Camera* cam = camera();
        const float eyeHeight = cam ? cam->transform().position().y - from.y : 1.6f;
        std::optional<Vec3> best;
        float bestLength = std::numeric_limits<float>::max();
        for (float r : {0.8f, 1.2f, 1.6f, 2.0f, 2.4f}) {
            if (r > reach) break;
            for (int i = 0; i < 16; ++i) {
                float a = static_cast<float>(i) * 22.5f * kDegToRad;
                auto spot = world->nearestPoint(aim + Vec3{std::sin(a) * r, -0.5f, std::cos(a) * r},
                                                {0.25f, 1.6f, 0.25f});
                if (!spot || flatDistance(*spot, aim) > reach || std::abs(spot->y + eyeHeight - aim.y) > 2.2f)
                    continue;
                if (!roomAt(*spot)) continue;
                // Not again from where a touch already missed it.
                if (std::any_of(missedFrom_.begin(), missedFrom_.end(),
                                [&](Vec3 m) { return flatDistance(m, *spot) < 0.6f; }))
                    continue;
                Vec3 eye = *spot + Vec3{0, eyeHeight, 0};
                Vec3 toAim = aim - eye;
                auto seen = physics->raycast(eye, toAim, toAim.length() + 0.3f);
                if (!seen || !isAncestorOrSelf(&g, seen->object)) continue;
                NavPath path = world->findPath(from, *spot, {0.3f, 1.0f, 0.3f});
                if (!path.found || !path.complete || path.length >= bestLength) continue;
                bestLength = path.length;
                best = *spot;
            }
        }
        return best;
    }

    // One of them has the player in sight (the game's own flags).
    GameObject* spotted() {
        if (fleeing_ || o_.mode == 0) return nullptr;
        const auto& v = globals();
        const char* who = v.MaSee == 1    ? "GrandMA"
                          : v.PaSee == 1  ? "GrandPA"
                          : v.DogSee == 1 ? "DogGrandPa"
                                          : nullptr;
        return who ? find(who) : nullptr;
    }
    // Seen: run for a spot well away from the one who saw, by a way that does
    // not pass them, and keep still there until they lose the trail.
    bool flee() {
        GameObject* hunter = spotted();
        if (!hunter || flights_ >= kMaxFlights) return false;
        NavWorld* world = engine_.system<NavSystem>()->world();
        const Vec3 from = feet(), them = hunter->transform().position();
        std::optional<Vec3> best;
        NavPath bestPath;
        float bestScore = -std::numeric_limits<float>::max();
        for (float r : {6.0f, 10.0f})
            for (int i = 0; i < 12; ++i) {
                float a = static_cast<float>(i) * 30.0f * kDegToRad;
                auto spot =
                    world->nearestPoint(from + Vec3{std::sin(a) * r, 0, std::cos(a) * r}, {1.0f, 1.0f, 1.0f});
                if (!spot) continue;
                NavPath path = world->findPath(from, *spot, {0.3f, 1.0f, 0.3f});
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
        ++flights_;
        std::fprintf(o_.out, "seen by %s: run\n", hunter->name().c_str());
        if (o_.verbose)
            std::fprintf(o_.out, "  (from %.1f m away, to %.1f %.1f, %.1f m from them)\n",
                         flatDistance(from, them), best->x, best->z, flatDistance(*best, them));
        fleeing_ = true;
        follow(bestPath, *best, 0.5f);
        for (float t = 0;
             t < 8.0f && !caughtFlag_ && (globals().MaSee || globals().PaSee || globals().DogSee);
             t += o_.frameTime) {
            setStick({0, 0});
            frame();
        }
        fleeing_ = false;
        return true;
    }

    // Pinned by a door leaf or a corner: a step to a clear spot beside the
    // way, to the left and the right in turn, before planning again.
    void sidestep(Vec3 at, Vec3 corner) {
        NavSystem* nav = engine_.system<NavSystem>();
        NavWorld* world = nav ? nav->world() : nullptr;
        Vec3 ahead = Vec3{corner.x - at.x, 0, corner.z - at.z}.normalized();
        Vec3 side{ahead.z, 0, -ahead.x};
        float first = unstick_ % 2 ? 1.0f : -1.0f;
        for (float s : {first, -first})
            for (Vec3 d : {side * s, (side * s - ahead).normalized()}) {
                auto spot = world ? world->nearestPoint(at + d * 1.0f, {0.3f, 0.6f, 0.3f}) : std::nullopt;
                if (!spot || !roomAt(*spot)) continue;
                walkStraight(*spot, 0.6f);
                return;
            }
        for (int i = 0; i < 30; ++i) {
            setStick({first * 0.8f, -0.6f});
            frame();
        }
        setStick({0, 0});
    }

    // The mesh's paths know nothing of what moves: an open door leaf sticking
    // out into the room, an item put down (it stays where it was let go, at
    // knee height). When the way to the next corner runs into one, go round
    // it first.
    bool roundObstacle(Vec3 p, Vec3 corner) {
        PhysicsSystem* physics = engine_.system<PhysicsSystem>();
        Vec3 way{corner.x - p.x, 0, corner.z - p.z};
        float length = way.length();
        if (!physics || length < 0.05f) return false;
        way = way * (1.0f / length);
        for (float h : {0.45f, 0.9f}) {
            auto hit = physics->sphereCast(p + Vec3{0, h, 0}, 0.38f, way, std::min(length, 1.5f));
            GameObject* thing = hit ? hit->object : nullptr;
            if (!thing || isAncestorOrSelf(&player(), thing)) continue;
            for (GameObject* g = thing; g; g = parentOf(g))
                if (g->getComponent("Door") || g->getComponent("DoorCode")) {
                    if (!boolField(*g, g->getComponent("Door") ? "Door" : "DoorCode", "Open")) return false;
                    return roundLeaf(*g, way);
                }
            if (thing->name().rfind("gm_", 0) == 0) return roundItem(*thing, p, way);
            for (GameObject* g = thing; g; g = parentOf(g))
                if (g->tag() == "Bot") return roundBot(*g, p, way);
        }
        return false;
    }
    bool firstTimeRound(GameObject& g) {
        // Twice round a thing and still against it: leave it to the steering.
        if (std::count(rounded_.begin(), rounded_.end(), g.ref()) >= 2) return false;
        rounded_.push_back(g.ref());
        if (o_.verbose) std::fprintf(o_.out, "  (round %s)\n", g.name().c_str());
        return true;
    }
    // Straight through each step in turn; a step with no room, or one it
    // cannot reach, ends the detour (an item in the way is taken along).
    void walkVia(std::initializer_list<Vec3> steps) {
        NavWorld* world = engine_.system<NavSystem>()->world();
        for (Vec3 step : steps) {
            auto spot = world->nearestPoint(step, {0.4f, 0.6f, 0.4f});
            if (!spot || !roomAt(*spot)) return;
            if (!walkStraight(*spot, 1.0f)) {
                clearItemNearby();
                return;
            }
        }
    }
    bool roundLeaf(GameObject& leaf, Vec3 way) {
        if (!firstTimeRound(leaf)) return false;
        // The leaf runs along its own x from the hinge, as wide as the doorway.
        const Transform& t = leaf.transform();
        Vec3 along = t.right();
        along.y = 0;
        along = along.normalized();
        float width = 0.9f * t.lossyScale().x;
        Vec3 across{-along.z, 0, along.x};  // the leaf's face, turned towards the corner
        if (dot(across, way) < 0) across = across * -1.0f;
        Vec3 end = t.position() + along * (width + 0.6f);
        walkVia({end - across * 0.5f, end + across * 0.6f});
        return true;
    }
    // Past a thing on the side away from its centre, `clearance` from it, if
    // there is room there: true when it went round.
    bool roundBeside(GameObject& thing, Vec3 p, Vec3 way, float clearance) {
        Vec3 c = thing.transform().position();
        Vec3 side{way.z, 0, -way.x};
        if (dot(side, c - p) > 0) side = side * -1.0f;
        Vec3 beside{c.x, p.y, c.z};
        NavWorld* world = engine_.system<NavSystem>()->world();
        for (Vec3 s : {side, side * -1.0f}) {
            auto spot = world->nearestPoint(beside + s * clearance, {0.3f, 0.6f, 0.3f});
            if (!spot || !roomAt(*spot)) continue;
            if (o_.verbose) std::fprintf(o_.out, "  (round %s)\n", thing.name().c_str());
            walkVia({beside + s * clearance - way * 0.3f, beside + s * clearance + way * 1.0f});
            return true;
        }
        return false;
    }
    // One of the old people (or the dog) stands in the way: round them if
    // there is room, else give them a moment to move on.
    bool roundBot(GameObject& bot, Vec3 p, Vec3 way) {
        if (std::count(rounded_.begin(), rounded_.end(), bot.ref()) >= 3) return false;
        rounded_.push_back(bot.ref());
        if (roundBeside(bot, p, way, 1.0f)) return true;
        if (o_.verbose) std::fprintf(o_.out, "  (wait for %s to move)\n", bot.name().c_str());
        wait(2.0f);
        return true;
    }

    // Pinned beside an item hanging where it was put down: take it along.
    bool clearItemNearby() {
        PhysicsSystem* physics = engine_.system<PhysicsSystem>();
        if (!physics) return false;
        for (GameObject* o : physics->overlapSphere(feet() + Vec3{0, 0.45f, 0}, 0.9f))
            if (o->name().rfind("gm_", 0) == 0 && o->activeInHierarchy()) return takeOutOfTheWay(*o);
        return false;
    }
    // Once a walk: what the hand held is put down in front in exchange, and
    // taking that back would only swap them again.
    bool takeOutOfTheWay(GameObject& item) {
        if (clearedThisWalk_) return false;
        clearedThisWalk_ = true;
        if (o_.verbose) std::fprintf(o_.out, "  (take %s out of the way)\n", item.name().c_str());
        tap(item, item.name());
        wait(0.2f);
        return true;
    }

    bool roundItem(GameObject& item, Vec3 p, Vec3 way) {
        bool triedRound = std::find(rounded_.begin(), rounded_.end(), item.ref()) != rounded_.end();
        rounded_.push_back(item.ref());
        if (!triedRound && roundBeside(item, p, way, 0.9f)) return true;
        // No way round (it hangs in a doorway): carry it through, as a
        // player would; it is put down again at the next pick-up.
        return takeOutOfTheWay(item);
    }

    // Nothing solid where the body would stand at `feet` (an open door leaf
    // lies across spots the navigation mesh knows nothing of).
    bool roomAt(Vec3 at) {
        PhysicsSystem* physics = engine_.system<PhysicsSystem>();
        if (!physics) return true;
        for (float h : {0.6f, 1.3f})
            for (GameObject* o : physics->overlapSphere(at + Vec3{0, h, 0}, 0.35f))
                if (!isAncestorOrSelf(&player(), o)) return false;
        return true;
    }

    // True when there, false to plan again (stuck, or caught).
    bool follow(const NavPath& path, Vec3 target, float reach) {
        size_t next = 1;
        float stuckFor = 0;
        Vec3 last = feet();
        caughtFlag_ = false;
        // Moving but getting no nearer (pushed to and fro by someone in the
        // way) is stuck too.
        float nearest = flatDistance(feet(), target), sinceNearer = 0;
        while (true) {
            Vec3 p = feet();
            if (flatDistance(p, target) <= reach && std::abs(p.y - target.y) < 1.6f) {
                setStick({0, 0});
                return true;
            }
            if (caughtFlag_) return false;
            if (globals().PlayerHide != 0 && find("icoShowMe")) {
                // In a cabinet (a touch meant for something beside it opened
                // its door): out again by the show-me button.
                press("icoShowMe");
                wait(0.3f);
                continue;
            }
            if (globals().PlayerHide != 0) {
                // Held by one of them (the body does not move until let go
                // at the spawn point): nothing to steer.
                if (o_.verbose && !heldShown_) {
                    Camera* c = camera();
                    std::fprintf(o_.out, "  (held; the view is %s)\n",
                                 c ? c->gameObject().path().c_str() : "none");
                    heldShown_ = true;
                }
                setStick({0, 0});
                releaseLook();
                frame();
                stuckFor = 0;
                last = feet();
                continue;
            }
            if (spotted() && flee()) return false;
            while (next < path.points.size() && flatDistance(p, path.points[next]) < 0.25f) ++next;
            Vec3 corner = next < path.points.size() ? path.points[next] : target;
            if (openDoorAhead(p, corner)) return false;
            if (roundObstacle(p, corner)) return false;
            Vec3 way = steerClear(Vec3{corner.x - p.x, 0, corner.z - p.z}.normalized());
            float wantYaw = std::atan2(way.x, way.z) * kRadToDeg;
            float rel = wrapDegrees(wantYaw - yaw());
            setStick({std::sin(rel * kDegToRad), std::cos(rel * kDegToRad)});
            drag(rel * 0.3f, -pitch() * 0.2f);
            frame();
            Vec3 now = feet();
            stuckFor += o_.frameTime;
            if (flatDistance(now, last) > 0.3f) {
                stuckFor = 0;
                last = now;
            }
            float d = flatDistance(now, target);
            sinceNearer += o_.frameTime;
            if (d < nearest - 0.3f) {
                nearest = d;
                sinceNearer = 0;
            }
            if (stuckFor > 1.0f || sinceNearer > 6.0f) {
                // Pinned: an item hanging in the way is taken along, else a
                // step aside before planning again.
                ++unstick_;
                if (o_.verbose)
                    std::fprintf(o_.out, "  (stuck at %.2f %.2f %.2f going to %.2f %.2f)\n", now.x, now.y,
                                 now.z, corner.x, corner.z);
                if (!clearItemNearby()) sidestep(now, corner);
                setStick({0, 0});
                return false;
            }
        }
    }

    // The path's corners graze the walls by the body's radius; a little push
    // away from whatever is close at waist height keeps the body off the
    // door jambs.
    Vec3 steerClear(Vec3 way) {
        PhysicsSystem* physics = engine_.system<PhysicsSystem>();
        if (!physics) return way;
        Vec3 centre = player().transform().position();
        Vec3 push;
        for (int i = 0; i < 12; ++i) {
            float a = static_cast<float>(i) * 30.0f * kDegToRad;
            Vec3 d{std::sin(a), 0, std::cos(a)};
            // From the centre: a leaf already touching the body is seen too
            // (the body's own capsule holds the ray's start and is skipped).
            auto hit = physics->raycast(centre, d, 0.7f);
            if (!hit || !hit->object || isAncestorOrSelf(&player(), hit->object)) continue;
            float depth = 0.7f - ((hit->point - centre).length());
            push = push - d * (depth * 2.5f);
        }
        // Sideways only: a push back against the way would stop the body
        // short of a doorway it has to pass close to the jambs.
        float back = dot(push, way);
        if (back < 0) push = push - way * back;
        Vec3 w = way + push;
        return w.length() > 0.05f ? w.normalized() : way;
    }

    // A closed door that the way to the next corner passes through gets a
    // tap; true when it did. One that stayed shut (locked) is left alone
    // until the hand holds something else.
    bool openDoorAhead(Vec3 p, Vec3 corner) {
        if (doorsVersion_ != scene().structureVersion()) {
            doors_.clear();
            scene().visit(
                [&](GameObject& g) {
                    if (g.getComponent("Door") || g.getComponent("DoorCode")) doors_.push_back(g.ref());
                    return false;
                },
                false);
            doorsVersion_ = scene().structureVersion();
        }
        GameObject* door = nullptr;
        for (const ObjectRef& ref : doors_) {
            GameObject* g = ref.get();
            if (!g || !g->activeInHierarchy()) continue;
            const char* script = g->getComponent("Door") ? "Door" : "DoorCode";
            if (boolField(*g, script, "Open")) continue;
            if (std::find(shut_.begin(), shut_.end(), ref) != shut_.end()) continue;
            Vec3 d = tapAimPoint(*g);
            if (std::abs(d.y - (p.y + 1)) > 1.6f || flatDistance(d, p) > 2.5f) continue;
            if (flatDistanceToSegment(d, p, corner) > 0.8f) continue;
            door = g;
            break;
        }
        if (!door) return false;
        setStick({0, 0});
        bool reached = tap(*door, door->name());
        wait(0.8f);  // the leaf swings
        // A door whose lock wants no key opens only on the tap after the one
        // that unlocked it: two taps that reached it and left it shut mean
        // locked.
        if (reached && !boolField(*door, door->getComponent("Door") ? "Door" : "DoorCode", "Open")) {
            if (std::find(tried_.begin(), tried_.end(), door->ref()) == tried_.end()) {
                tried_.push_back(door->ref());
            } else {
                std::fprintf(o_.out, "%s is locked\n", door->name().c_str());
                shut_.push_back(door->ref());
            }
        }
        return true;
    }

    // The steps of the plan ------------------------------------------------

    void take(const std::string& object, const std::string& item) {
        missedFrom_.clear();
        for (int attempt = 0; attempt < 6; ++attempt) {
            if (globals().SelectObject == item) {
                tool_ = {object, item};
                return;
            }
            GameObject& g = need(object);
            walkToward(g, 2.4f, object);
            if (tap(g, object))
                wait(0.1f);
            else
                missedFrom_.push_back(feet());
            if (globals().SelectObject == item) {
                std::fprintf(o_.out, "picked up %s\n", item.c_str());
                tool_ = {object, item};
                shut_.clear();
                tried_.clear();
                return;
            }
            nudge();
        }
        throw GaveUp{"could not pick up " + item};
    }

    // Taps `target` with the tool last taken until `done` says it worked;
    // the tool is taken again first when the hand lost it (a catch empties
    // the hand, and an item taken out of the way replaces it).
    void use(const std::string& target, float reach, const std::function<bool()>& done) {
        missedFrom_.clear();
        for (int attempt = 0; attempt < 6; ++attempt) {
            if (!tool_.second.empty() && globals().SelectObject != tool_.second)
                take(tool_.first, tool_.second);
            GameObject& g = need(target);
            walkToward(g, reach, target);
            if (!tap(g, target)) missedFrom_.push_back(feet());
            wait(0.3f);
            if (done()) return;
            nudge();
        }
        throw GaveUp{"tapping " + target + " did nothing"};
    }

    // A step sideways, for another angle on a tap that missed.
    void nudge() {
        for (int i = 0; i < 15; ++i) {
            setStick({0.8f, 0});
            frame();
        }
        setStick({0, 0});
    }

    void carry(const std::string& object, const std::string& item, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 5 && !done(); ++attempt) {
            take(object, item);
            use("NormalCar1", 2.6f, [&] { return done() || caughtFlag_; });
        }
        if (!done()) throw GaveUp{"could not bring " + item + " to the car"};
    }

    void playCar() {
        auto gone = [this](const char* name) { return [this, name] { return find(name) == nullptr; }; };
        take("gm_KeyRed", "KeyRed");
        use("DoorStore", 2.5f, [this] { return boolField(need("DoorStore"), "Door", "Open"); });
        take("gm_screwdriver", "Screwdriver");
        use("Rooms/Safe/SafeDoor", 2.2f,
            [this] { return boolField(need("Rooms/Safe/SafeDoor"), "DoorSafe", "Open"); });
        take("gm_axe", "Axe");
        for (const char* o : {"BoxStairs2", "BoxStairs1", "BarrelStairs1"})
            if (find(o)) use(o, 2.5f, gone(o));
        take("gm_molotok", "Molotok");
        use("WallBreak", 2.5f, gone("WallBreak"));
        take("gm_tabcode", "Code");
        typeCode();
        use("DoorStudy", 2.5f, [this] { return boolField(need("DoorStudy"), "DoorCode", "Open"); });
        take("gm_wrench01", "wrench01");
        // The fuse box's lid, then the camera's cable, then the garage's
        // side door.
        unscrew("Rooms/Krishka");
        take("gm_kusachki", "Kusachki");
        if (find("Rooms/RedCabel")) use("Rooms/RedCabel", 2.0f, gone("Rooms/RedCabel"));
        take("gm_wrench01", "wrench01");
        unscrew("Rooms/Dver");
        wait(2.5f);
        auto& v = globals();
        carry("gm_jerrycan", "jerrycan", [&v] { return v.carBenzin > 0; });
        carry("gm_wheel1", "wheel1",
              [this] { return find("NormalCar1/NormalCar1_FrontLeftWheel") != nullptr; });
        take("gm_KeyGreen", "KeyGreen");
        use("DoorChild", 2.5f, [this] { return boolField(need("DoorChild"), "Door", "Open"); });
        take("gm_crowbar", "Crowbar");
        use("Grate", 2.5f, [this] { return boolField(need("Grate"), "DoorReshetka", "Open"); });
        // The second wheel lies in the cage, through the grate's low gap.
        const Vec3 grate = need("Grate").transform().position();
        const Vec3 outside{grate.x, grate.y, grate.z - 0.8f}, inside{grate.x, grate.y, grate.z + 0.9f};
        crawl(outside, inside);
        take("gm_wheel2", "wheel2");
        crawl(inside, outside);
        carry("gm_wheel2", "wheel2",
              [this] { return find("NormalCar1/NormalCar1_FrontRightWheel") != nullptr; });
        take("gm_keycar", "keycar");
        use("NormalCar1", 2.6f, [this] { return finished(); });
    }

    // Presses and lifts a finger on a HUD button.
    void press(const std::string& button) {
        GameObject* b = find(button);
        Vec2 at;
        if (!b || !ui().screenCenterOf(*b, at)) throw GaveUp{"no button \"" + button + "\" on the screen"};
        std::fprintf(o_.out, "press %s\n", button.c_str());
        ui().push(input::FingerDown{kButtonFinger, at});
        frame();
        ui().push(input::FingerUp{kButtonFinger, at});
        frame();
    }

    // Straight on to a point, off the mesh's paths (through the low gap under
    // the cage's grate, crouched).
    bool walkStraight(Vec3 to, float patience = 2.0f) {
        float stuckFor = 0;
        Vec3 last = feet();
        // Pushed to and fro (on a stair, against someone) it moves without
        // ever arriving: a few seconds more than the walk needs, at most.
        float budget = flatDistance(feet(), to) / 2.0f + 3.0f;
        while (flatDistance(feet(), to) > 0.25f) {
            budget -= o_.frameTime;
            if (budget < 0) {
                setStick({0, 0});
                return false;
            }
            Vec3 p = feet();
            float wantYaw = std::atan2(to.x - p.x, to.z - p.z) * kRadToDeg;
            float rel = wrapDegrees(wantYaw - yaw());
            setStick({std::sin(rel * kDegToRad), std::cos(rel * kDegToRad)});
            drag(rel * 0.3f, -pitch() * 0.2f);
            frame();
            stuckFor += o_.frameTime;
            if (flatDistance(feet(), last) > 0.2f) {
                stuckFor = 0;
                last = feet();
            }
            if (stuckFor > patience) {
                setStick({0, 0});
                return false;
            }
        }
        setStick({0, 0});
        releaseLook();
        return true;
    }

    // Through the cage's grate, which is too low to walk through upright.
    void crawl(Vec3 from, Vec3 to) {
        walkTo(from, 0.25f, "the grate");
        press("IcoDown");
        if (!walkStraight(to)) throw GaveUp{"could not get through the grate"};
        press("IcoUp");
        wait(0.3f);
    }

    void unscrew(const std::string& holder) {
        for (const char* n : {"/Screw1", "/Screw2", "/Screw3", "/Screw4"}) {
            std::string screw = holder + n;
            if (find(screw)) use(screw, 1.6f, [this, screw] { return find(screw) == nullptr; });
        }
    }

    // The keypad keeps the last four keys typed: a key that did not take is
    // typed again, and a wrong run is simply typed over.
    void typeCode() {
        std::string code = globals().CODEnumberGenerate;
        for (int round = 0; round < 3 && globals().CODEnumberGenerateOpen != "OPEN"; ++round)
            for (char digit : code) {
                std::string button = std::string("Keypad/Panel/Button") + digit;
                GameObject& b = need(button);
                for (int attempt = 0; attempt < 4; ++attempt) {
                    std::string before = globals().CODEnumber;
                    walkToward(b, 1.4f, "the keypad");
                    tap(b, std::string("keypad ") + digit);
                    if (globals().CODEnumber != before || globals().CODEnumberGenerateOpen == "OPEN") break;
                    nudge();
                }
            }
        if (globals().CODEnumberGenerateOpen != "OPEN")
            throw GaveUp{"the keypad did not take the code " + code};
        std::fprintf(o_.out, "typed the code %s\n", code.c_str());
    }

    Engine& engine_;
    AutopilotOptions o_;
    bool lookDown_ = false;
    Vec2 lookAt_, lookHome_;
    int lastDeaths_ = 0;
    bool caughtFlag_ = false;
    bool heldShown_ = false;
    bool cardFingerDown_ = false;
    ObjectRef canvas_;
    Vec2 cardAt_;
    int catches_ = 0;
    int unstick_ = 0;
    std::vector<ObjectRef> shut_;   // doors found locked since the hand last changed
    std::vector<ObjectRef> tried_;  // doors tapped once without opening
    std::vector<ObjectRef> doors_;
    std::vector<ObjectRef> rounded_;  // leaves gone round on this walk
    bool clearedThisWalk_ = false;
    bool fleeing_ = false;
    int flights_ = 0;
    mutable ObjectRef player_;
    std::vector<Vec3> missedFrom_;              // where taps of the current target missed it
    std::pair<std::string, std::string> tool_;  // ground model and item of the last take
    uint64_t doorsVersion_ = ~uint64_t{0};

  public:
    int play() {
        try {
            return run();
        } catch (const Finished&) {
            return reached();
        }
    }
};

}  // namespace

int runAutopilot(Engine& engine, const AutopilotOptions& options) {
    if (options.escape != "car") {
        std::fprintf(options.out, "autopilot: no plan for the escape \"%s\" (known: car)\n",
                     options.escape.c_str());
        return 2;
    }
    return Pilot(engine, options).play();
}

}  // namespace hh
