#include "app/Autopilot.h"
#include "app/ScenarioInput.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "game/state/GameRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SceneComponents.h"
#include "platform/render/Viewpoint.h"
#include "platform/ui/UiSystem.h"

namespace hh {

namespace {

constexpr input::FingerId kTapFinger{901, 1};
constexpr input::FingerId kLookFinger{901, 2};
constexpr float kEyeAboveFeet = 0.9015f;  // the player body's centre over its feet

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


bool boolField(GameObject& g, const char* script, const char* field) {
    Component* c = g.getComponent(script);
    const FieldInfo* f = c ? c->type().field(field) : nullptr;
    if (!f || f->kind != FieldKind::Bool) return false;
    bool v = false;
    detail::setValue(v, f->get(c->type().cast(c)));
    return v;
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
        engine_.runCreationHandlers();
        try {
            wait(4.0f);  // the opening walk
            playCar();
            // The escape loads the closing scene a frame or so later.
            for (int i = 0; i < 120 && !finished(); ++i) frame();
            if (!finished()) throw GaveUp{"the car did not drive off"};
        } catch (const GaveUp& g) {
            if (finished()) return reached();
            std::fprintf(o_.out, "autopilot: gave up after %.1f s of game time: %s\n", engine_.time().time,
                         g.why.c_str());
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
        GameObject* p = engine_.scene() ? scene().findWithTag("Player") : nullptr;
        if (!p) throw GaveUp{"no player in the scene"};
        return *p;
    }
    Vec3 feet() const { return player().transform().position() - Vec3{0, kEyeAboveFeet, 0}; }
    GameObject* find(const std::string& name) const { return engine_.scene() ? scene().find(name) : nullptr; }
    GameObject& need(const std::string& name) const {
        GameObject* g = find(name);
        if (!g) throw GaveUp{"no object \"" + name + "\" to go to"};
        return *g;
    }

    // One frame of the game, with the look finger and the catch watch.
    void frame() {
        if (finished()) throw Finished{};
        engine_.frame(o_.frameTime);
        if (engine_.time().time > o_.timeLimit) throw GaveUp{"out of time"};
        watchCatch();
    }
    void wait(float seconds) {
        setStick({0, 0});
        for (float t = 0; t < seconds; t += o_.frameTime) frame();
    }

    // A catch empties the hand and puts the player back at the spawn point.
    void watchCatch() {
        Vec3 p = feet();
        if (havePos_ && (p - lastFeet_).length() > 3.0f) {
            ++catches_;
            std::fprintf(o_.out, "caught: back at the spawn point\n");
            caughtFlag_ = true;
        }
        lastFeet_ = p;
        havePos_ = true;
    }

    void setStick(Vec2 v) {
        scene().visit(
            [&](GameObject& g) {
                if (auto* j = g.getComponent<Joystick>()) {
                    j->setValue(v);
                    return true;
                }
                return false;
            },
            true);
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
        if (lookDown_ && (lookAt_ - lookHome_).length() > 250) {
            ui().push(input::FingerUp{kLookFinger, lookAt_});
            lookDown_ = false;
            return;
        }
        if (!lookDown_) {
            GameObject* area =
                scene().visit([](GameObject& g) { return g.getComponent<TouchArea>() != nullptr; }, true);
            if (!area || !ui().screenCenterOf(*area, lookHome_)) return;
            lookAt_ = lookHome_;
            ui().push(input::FingerDown{kLookFinger, lookAt_});
            lookDown_ = true;
            return;
        }
        if (std::abs(d.x) < 0.01f && std::abs(d.y) < 0.01f) return;
        lookAt_ = lookAt_ + d;
        ui().push(input::FingerMove{kLookFinger, lookAt_, d});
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
            Camera* c = camera();
            if (!c) throw GaveUp{"no camera"};
            Vec3 d = target - c->transform().position();
            float wantYaw = std::atan2(d.x, d.z) * kRadToDeg;
            float wantPitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * kRadToDeg;
            float ey = wrapDegrees(wantYaw - yaw()), ep = wantPitch - pitch();
            if (std::abs(ey) < 0.5f && std::abs(ep) < 0.5f) {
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
        if (!p || !v.onScreen(*p)) return false;
        std::fprintf(o_.out, "tap %s\n", label.c_str());
        ui().push(input::FingerDown{kTapFinger, *p});
        frame();
        bool hit = isAncestorOrSelf(ref.get(), ui().lastWorldPress());
        if (getenv("HH_AP_DEBUG"))
            std::fprintf(o_.out, "  (at %.0f,%.0f reached %s; player %.2f %.2f %.2f)\n", p->x, p->y,
                         ui().lastWorldPress() ? ui().lastWorldPress()->path().c_str() : "nothing", feet().x,
                         feet().y, feet().z);
        ui().push(input::FingerUp{kTapFinger, *p});
        frame();
        return hit;
    }

    // Walks the navigation mesh's path until within `reach` of `target`,
    // opening the closed doors on the way.
    void walkTo(Vec3 target, float reach, const std::string& label) {
        std::fprintf(o_.out, "walk to %s\n", label.c_str());
        NavSystem* nav = engine_.system<NavSystem>();
        NavWorld* world = nav ? nav->world() : nullptr;
        if (!world || !world->hasMesh()) throw GaveUp{"no navigation mesh"};
        for (int attempt = 0; attempt < 12; ++attempt) {
            NavPath path = world->findPath(feet(), target, {2.0f, 3.0f, 2.0f});
            if (!path.found) throw GaveUp{"no path to " + label};
            if (getenv("HH_AP_DEBUG")) {
                std::fprintf(o_.out,
                             "  (path of %zu corners, complete %d, from %.2f %.2f %.2f:", path.points.size(),
                             path.complete, feet().x, feet().y, feet().z);
                for (auto& c : path.points) std::fprintf(o_.out, " %.1f,%.1f,%.1f", c.x, c.y, c.z);
                std::fprintf(o_.out, ")\n");
            }
            if (follow(path, target, reach)) return;
        }
        throw GaveUp{"could not get to " + label};
    }

    // True when there, false to plan again (stuck, or caught).
    bool follow(const NavPath& path, Vec3 target, float reach) {
        size_t next = 1;
        float stuckFor = 0;
        Vec3 last = feet();
        caughtFlag_ = false;
        while (true) {
            Vec3 p = feet();
            if (flatDistance(p, target) <= reach && std::abs(p.y - target.y) < 1.6f) {
                setStick({0, 0});
                return true;
            }
            if (caughtFlag_) return false;
            while (next < path.points.size() && flatDistance(p, path.points[next]) < 0.25f) ++next;
            Vec3 corner = next < path.points.size() ? path.points[next] : target;
            if (openDoorAhead(p, corner)) return false;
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
            if (stuckFor > 1.0f) {
                // Pinned by a door leaf or a corner: back off to one side, in
                // turn left and right, before planning again.
                ++unstick_;
                if (getenv("HH_AP_DEBUG"))
                    std::fprintf(o_.out, "  (stuck at %.2f %.2f %.2f going to %.2f %.2f)\n", now.x, now.y,
                                 now.z, corner.x, corner.z);
                if (getenv("HH_AP_DEBUG"))
                    if (PhysicsSystem* ph = engine_.system<PhysicsSystem>())
                        for (float h : {-0.8f, -0.5f, 0.0f, 0.5f, 0.9f}) {
                            Vec3 c = player().transform().position() + Vec3{0, h, 0};
                            Vec3 d = Vec3{corner.x - c.x, 0, corner.z - c.z}.normalized();
                            auto hit = ph->sphereCast(c + d * 0.1f, 0.05f, d, 1.0f);
                            std::fprintf(o_.out, "    h %.1f: %s at %.2f\n", h,
                                         hit && hit->object ? hit->object->path().c_str() : "-",
                                         hit ? (hit->point - c).length() : 0.0f);
                        }
                float side = unstick_ % 2 ? 1.0f : -1.0f;
                for (int i = 0; i < 30; ++i) {
                    setStick({side * 0.8f, -0.6f});
                    frame();
                }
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
            auto hit = physics->raycast(centre + d * 0.45f, d, 0.35f);
            if (!hit || !hit->object || hit->object->tag() == "Player") continue;
            float depth = 0.8f - ((hit->point - centre).length());
            push = push - d * (depth * 2.5f);
        }
        Vec3 w = way + push;
        return w.length() > 0.05f ? w.normalized() : way;
    }

    // A closed door within reach along the way gets a tap; true when it did.
    bool openDoorAhead(Vec3 p, Vec3 corner) {
        GameObject* door = nullptr;
        scene().visit(
            [&](GameObject& g) {
                const char* script = g.getComponent("Door")       ? "Door"
                                     : g.getComponent("DoorCode") ? "DoorCode"
                                                                  : nullptr;
                if (!script || boolField(g, script, "Open")) return false;
                Vec3 d = tapAimPoint(g);
                if (std::abs(d.y - (p.y + 1)) > 1.6f || flatDistance(d, p) > 3.0f) return false;
                Vec3 toDoor{d.x - p.x, 0, d.z - p.z}, toCorner{corner.x - p.x, 0, corner.z - p.z};
                if (toCorner.length() < 0.01f ||
                    dot(toDoor, toCorner) <= 0.3f * toDoor.length() * toCorner.length())
                    return false;
                door = &g;
                return true;
            },
            false);
        if (!door) return false;
        setStick({0, 0});
        tap(*door, door->name());
        wait(0.8f);  // the leaf swings
        if (getenv("HH_AP_DEBUG"))
            std::fprintf(o_.out, "  (%s open %d, yaw %.0f)\n", door->name().c_str(),
                         boolField(*door, door->getComponent("Door") ? "Door" : "DoorCode", "Open"),
                         door->transform().rotation().eulerAngles().y);
        return true;
    }

    // The steps of the plan ------------------------------------------------

    void take(const std::string& object, const std::string& item) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            if (globals().SelectObject == item) return;
            GameObject& g = need(object);
            walkTo(g.transform().position(), 1.6f, object);
            if (tap(g, object)) wait(0.1f);
            if (globals().SelectObject == item) {
                std::fprintf(o_.out, "picked up %s\n", item.c_str());
                return;
            }
            nudge();
        }
        throw GaveUp{"could not pick up " + item};
    }

    // Taps `target` (with what is in hand) until `done` says it worked.
    void use(const std::string& target, float reach, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            GameObject& g = need(target);
            walkTo(tapAimPoint(g), reach, target);
            tap(g, target);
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
        use("Safe/SafeDoor", 2.2f, [this] { return boolField(need("Safe/SafeDoor"), "DoorSafe", "Open"); });
        take("gm_axe", "Axe");
        for (const char* o : {"BoxStairs2", "BoxStairs1", "BarrelStairs1"})
            if (find(o)) use(o, 2.5f, gone(o));
        take("gm_molotok", "Molotok");
        use("WallBreak", 2.5f, gone("WallBreak"));
        take("gm_tabcode", "Code");
        typeCode();
        use("DoorStudy", 2.5f, [this] { return boolField(need("DoorStudy"), "DoorCode", "Open"); });
        take("gm_wrench01", "wrench01");
        for (const char* s : {"Dver/Screw1", "Dver/Screw2", "Dver/Screw3", "Dver/Screw4"})
            if (find(s)) use(s, 1.6f, gone(s));
        wait(2.5f);
        auto& v = globals();
        carry("gm_jerrycan", "jerrycan", [&v] { return v.carBenzin > 0; });
        carry("gm_wheel1", "wheel1",
              [this] { return find("NormalCar1/NormalCar1_FrontLeftWheel") != nullptr; });
        take("gm_KeyGreen", "KeyGreen");
        use("DoorChild", 2.5f, [this] { return boolField(need("DoorChild"), "Door", "Open"); });
        take("gm_crowbar", "Crowbar");
        use("Grate", 2.5f, [this] { return boolField(need("Grate"), "DoorReshetka", "Open"); });
        carry("gm_wheel2", "wheel2",
              [this] { return find("NormalCar1/NormalCar1_FrontRightWheel") != nullptr; });
        take("gm_keycar", "keycar");
        use("NormalCar1", 2.6f, [this] { return finished(); });
    }

    void typeCode() {
        std::string code = globals().CODEnumberGenerate;
        for (char digit : code) {
            std::string button = std::string("Keypad/Panel/Button") + digit;
            GameObject& b = need(button);
            walkTo(tapAimPoint(b), 1.4f, "the keypad");
            tap(b, std::string("keypad ") + digit);
        }
        if (globals().CODEnumberGenerateOpen != "OPEN")
            throw GaveUp{"the keypad did not take the code " + code};
        std::fprintf(o_.out, "typed the code %s\n", code.c_str());
    }

    Engine& engine_;
    AutopilotOptions o_;
    bool lookDown_ = false;
    Vec2 lookAt_, lookHome_;
    Vec3 lastFeet_;
    bool havePos_ = false;
    bool caughtFlag_ = false;
    int catches_ = 0;
    int unstick_ = 0;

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
