#include "app/autopilot/Run.h"

#include <cmath>
#include <cstdarg>

#include "game/enemies/Antagonist.h"
#include "game/state/GameRun.h"
#include "game/state/VariblesGlobal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/Viewpoint.h"
#include "platform/ui/UiSystem.h"

namespace hh::autopilot {

namespace {
constexpr float kEyeAboveFeet = 0.9015f;  // the player body's centre over its feet
// The HUD's canvas, and the close button of the card asking for a rating
// that the game puts up over it.
constexpr char kCanvas[] = "Canvas";
constexpr char kCardClose[] = "PanelSafeZone/Card/ButtonClose";
constexpr char kDogCamera[] = "CameraDogPA";  // the view while the dog bites
// What a catch in Hard mode loads instead of putting the player back.
constexpr char kBadEnd[] = "badend";
}  // namespace

Run::Run(Engine& engine, const AutopilotOptions& options, std::string closingScene)
    : engine_(engine),
      options_(options),
      closingScene_(std::move(closingScene)),
      fingers_(
          engine, [this] { frame(); }, options.frameTime),
      lastDeaths_(globals().Death),
      chapter_(player().ref()) {}

void Run::frame() {
    if (finished()) throw Finished{};
    engine_.frame(options_.frameTime);
    if (engine_.scene() && engine_.scene()->name() == kBadEnd) {
        watchCatch();
        throw GaveUp{"caught: the bad end"};
    }
    if (time() > options_.timeLimit * (options_.mode == 0 ? 1.0f : 3.0f)) throw GaveUp{"out of time"};
    if (reloaded()) {
        // The bite that started it again was counted by a scene now gone.
        if (biting_) ++counts_.bites;
        ++counts_.restarts;
        lastDeaths_ = globals().Death;
        caught_ = biting_ = false;
        chapter_ = player().ref();
        throw Restarted{};
    }
    watchCatch();
    watchStuns();
    closeCard();
}

void Run::wait(float seconds) {
    fingers_.setStick({0, 0});
    for (float t = 0; t < seconds; t += options_.frameTime) frame();
}

int Run::framesFor(float seconds) const {
    return static_cast<int>(std::lround(seconds / options_.frameTime));
}

bool Run::onScreen(const char* button) const {
    GameObject* b = find(button);
    Vec2 at;
    return b && b->activeInHierarchy() && ui().screenCenterOf(*b, at);
}

void Run::press(const char* button) {
    GameObject* b = find(button);
    Vec2 at;
    if (!b || !ui().screenCenterOf(*b, at))
        throw GaveUp{std::string("no button \"") + button + "\" on the screen"};
    // Where another element lies over its middle (the drink button over the
    // hint box's close button), a part of it that shows.
    auto reaches = [&](Vec2 p) {
        GameObject* over = ui().elementAt(p);
        for (const Transform* t = over ? &over->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == b) return true;
        return false;
    };
    if (!reaches(at)) {
        const Vec2 centre = at;
        for (float r : {12.0f, 24.0f, 36.0f})
            for (int i = 0; i < 8 && !reaches(at); ++i) {
                const float a = static_cast<float>(i) * 0.785398f;
                at = centre + Vec2{std::cos(a) * r, std::sin(a) * r};
            }
        if (!reaches(at)) at = centre;
    }
    trace("press %s\n", button);
    fingers_.tap(Finger::Button, at);
}

// The objects of a scene go with it: the one kept from the chapter's load
// reads empty once the chapter is loaded anew.
bool Run::reloaded() const {
    return !finished() && !chapter_.get();
}

// A catch empties the hand and puts the player back at the spawn point; the
// game counts them. Whose it was shows while it lasts: the dog's has its own
// camera.
void Run::watchCatch() {
    // The catch is counted at its end, when the one who made it has long
    // lost sight of the player: the last one seeing is remembered.
    const game::VariblesGlobal& v = globals();
    if (v.MaSee || v.PaSee || v.DogSee)
        seenBy_ = v.MaSee ? "the grandmother" : v.PaSee ? "the grandfather" : "the dog";
    if (v.PlayerHide != 0 && !biting_) {
        Camera* c = camera();
        biting_ = c && c->gameObject().name() == kDogCamera;
    }
    int deaths = v.Death;
    if (deaths > lastDeaths_) {
        (biting_ ? counts_.bites : counts_.catches) += deaths - lastDeaths_;
        if (biting_)
            tell("bitten by the dog: back where the chapter began, the hand empty");
        else
            tell("caught by %s: back where the chapter began, the hand empty", seenBy_);
        caught_ = true;
        biting_ = false;
    }
    lastDeaths_ = deaths;
}

// The card's finger goes down in one frame and comes up in the next, while
// the game goes on.
void Run::closeCard() {
    if (fingers_.isDown(Finger::Card)) {
        fingers_.up(Finger::Card);
        return;
    }
    GameObject* canvas = canvas_.get();
    if (!canvas) {
        canvas = find(kCanvas);
        canvas_ = canvas ? canvas->ref() : ObjectRef{};
    }
    Transform* close = canvas ? canvas->transform().find(kCardClose) : nullptr;
    Vec2 at;
    if (!close || !close->gameObject().activeInHierarchy() || !ui().screenCenterOf(close->gameObject(), at))
        return;
    trace("close the rating card\n");
    fingers_.down(Finger::Card, at);
}

// Who was knocked out since the last frame.
void Run::watchStuns() {
    std::vector<std::pair<ObjectRef, int>> now;
    for (game::Antagonist* a : scene().componentsOf<game::Antagonist>()) {
        if (!a->gameObject().activeInHierarchy()) continue;
        ObjectRef ref = a->gameObject().ref();
        for (auto& [was, state] : states_) {
            if (was != ref) continue;
            if (state != game::Antagonist::kKnockedOut && a->State == game::Antagonist::kKnockedOut) {
                ++counts_.stunHits;
                tell("%s is knocked out", called(a->gameObject().name()).c_str());
            }
            // Why a catch came, for reading the traces: what the autopilot
            // was about when it began.
            if (state != game::Antagonist::kAttack && a->State == game::Antagonist::kAttack && verbose()) {
                const Vec3 f = feet(), at = a->transform().position();
                trace("  (%s holds the player at %.1f %.1f %.1f from %.1f %.1f, %.0f s in; last: %s)\n",
                      a->gameObject().name().c_str(), f.x, f.y, f.z, at.x, at.z, time(), lastSaid_.c_str());
            }
        }
        now.emplace_back(ref, a->State);
    }
    states_ = std::move(now);
}

void Run::report(const char* escape, bool reached) {
    if (!options_.report) return;
    const Counts& c = counts_;
    say("report: escape=%s mode=%d reached=%d time=%.1f catches=%d bites=%d restarts=%d stuns=%d hits=%d "
        "hides=%d drinks=%d meat=%d\n",
        escape, options_.mode, reached ? 1 : 0, time(), c.catches, c.bites, c.restarts, c.stunsFired,
        c.stunHits, c.hides, c.drinks, c.meatThrows);
}

bool Run::finished() const {
    return engine_.scene() && engine_.scene()->name() == closingScene_;
}

void Run::tell(const char* format, ...) {
    const int seconds = static_cast<int>(time());
    std::fprintf(options_.out, "%3d:%02d  ", seconds / 60, seconds % 60);
    va_list args;
    va_start(args, format);
    std::vfprintf(options_.out, format, args);
    va_end(args);
    std::fputc('\n', options_.out);
}

std::string Run::called(const std::string& name) {
    struct Name {
        const char *scene, *story;
    };
    static constexpr Name kNames[] = {
        {"GrandMA", "the grandmother"}, {"GrandPA", "the grandfather"}, {"DogGrandPa", "the dog"}};
    for (const Name& n : kNames)
        if (name == n.scene) return n.story;
    return name;
}

void Run::say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(options_.out, format, args);
    va_end(args);
}

void Run::trace(const char* format, ...) {
    if (!options_.verbose) return;
    va_list args;
    va_start(args, format);
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fputs(line, options_.out);
    // A line of its own (not a catch's explanation) is what it was about.
    if (line[0] != ' ') {
        lastSaid_ = line;
        if (!lastSaid_.empty() && lastSaid_.back() == '\n') lastSaid_.pop_back();
    }
}

Scene& Run::scene() const {
    return *engine_.scene();
}
UiSystem& Run::ui() const {
    return *engine_.system<UiSystem>();
}
PhysicsSystem* Run::physics() const {
    return engine_.system<PhysicsSystem>();
}
NavWorld& Run::nav() const {
    NavSystem* nav = engine_.system<NavSystem>();
    NavWorld* world = nav ? nav->world() : nullptr;
    if (!world || !world->hasMesh()) throw GaveUp{"no navigation mesh"};
    return *world;
}
Camera* Run::camera() const {
    return activeCamera(scene());
}
game::VariblesGlobal& Run::globals() const {
    return game::globals(engine_);
}
float Run::time() const {
    return engine_.time().time;
}

GameObject& Run::player() const {
    GameObject* p = player_.get();
    if (!p) {
        p = engine_.scene() ? scene().findWithTag("Player") : nullptr;
        if (!p) throw GaveUp{"no player in the scene"};
        player_ = p->ref();
    }
    return *p;
}
Vec3 Run::feet() const {
    return player().transform().position() - Vec3{0, kEyeAboveFeet, 0};
}
GameObject* Run::find(const std::string& nameOrPath) const {
    return engine_.scene() ? scene().find(nameOrPath) : nullptr;
}
GameObject& Run::need(const std::string& nameOrPath) const {
    GameObject* g = find(nameOrPath);
    if (!g) throw GaveUp{"no object \"" + nameOrPath + "\" to go to"};
    return *g;
}

}  // namespace hh::autopilot
