/*
 * Plays the game at random for a set span of game time and reports what came of it. The run loop
 * draws weighted actions, each of which drives the engine through fingers, keys, globals or hooks
 * and falls back to another action when it finds nothing to act on. The choices come from one
 * seeded generator, so the order of the draws is part of what a seed repeats. Log messages arrive
 * through a sink while frames run and are counted by action; an error that comes back within one
 * action makes the run fail.
 */
#include "app/monkey/Monkey.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Fingers.h"
#include "game/player/HeldItems.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

namespace hh {

namespace {

// The game's scenes; the monkey loads those the assets hold.
constexpr const char* kScenes[] = {"main",  "pregame",       "chapters", "game",  "game2",
                                   "game3", "infocharacter", "badend",   "final", "final2"};
// Operations a press must not reach: they end the application, and the run.
constexpr std::string_view kNotPressed[] = {"ExitApp", "Quit"};
// Keys a player may press, as the traces name them: the back button (a
// phone's), and the desktop's.
constexpr std::pair<input::Key, const char*> kKeys[] = {
    {input::Key::Back, "back"},   {input::Key::Escape, "Escape"}, {input::Key::W, "W"},
    {input::Key::A, "A"},         {input::Key::S, "S"},           {input::Key::D, "D"},
    {input::Key::Up, "Up"},       {input::Key::Down, "Down"},     {input::Key::Left, "Left"},
    {input::Key::Right, "Right"}, {input::Key::F3, "F3"}};
// Distinct messages kept for the report; past this the rest are only counted.
constexpr size_t kMaxDistinctMessages = 10000;

class Monkey {
  public:
    // Fingers gets frame() as its way to run a frame, so the frames of a tap are counted here like
    // the others. The callback holds `this`, so the object must stay where it was built.
    Monkey(Engine& engine, const MonkeyOptions& o)
        : engine_(engine),
          o_(o),
          random_(o.seed),
          fingers_(
              engine, [this] { frame(); }, o.frameTime) {}

    int run();

  private:
    struct Action {
        // Also the key in counts_, so it must match the text the action itself increments;
        // otherwise the report shows 0 for it.
        const char* counted;  // what the report calls it
        int weight;
        void (Monkey::*act)();
    };
    static const Action kActions[];

    void pressButton();
    void tapObject();
    void tapAnywhere();
    void dragStick();
    void dragLook();
    void holdItem();
    void switchMode();
    void loadScene();
    void adOutcome();
    void pressKey();
    void toBackground();
    void wait();

    void frame();
    // Stops early once the run is over, so a long hold near the end is cut short.
    void frames(int n) {
        for (int i = 0; i < n && !over(); ++i) frame();
    }
    // Measured in game time, not real time. end_ is 0 until run() sets it, so before that the run
    // already counts as over.
    bool over() const { return engine_.time().time >= end_ || engine_.quitRequested(); }
    // Both ends are included here, while the float overload below leaves out `hi`. The two
    // arguments must be of one type, or the call is ambiguous.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    template <class T>
    T& pick(std::vector<T>& from) {
        // `from` must not be empty: the upper bound would be -1. The result refers into the
        // vector.
        return from[static_cast<size_t>(uniform(0, static_cast<int>(from.size()) - 1))];
    }
    // At least one frame, so that even a hold of 0 s is seen by the game; 0.5 s at 0.02 s a frame
    // gives 25.
    int framesFor(float seconds) const {
        return std::max(1, static_cast<int>(std::lround(seconds / o_.frameTime)));
    }
    void trace(const std::string& what) {
        if (o_.verbose) std::fprintf(o_.out, "%9.2f  %s\n", engine_.time().time, what.c_str());
    }
    void note(LogLevel level, const std::string& message);
    bool setGlobal(const char* field, const Json& value);
    void report() const;

    Engine& engine_;
    MonkeyOptions o_;
    // Adding, removing or reordering a draw changes everything a seed does after it. The standard
    // leaves the distributions' algorithms open, so a seed may also play differently with another
    // standard library.
    std::mt19937_64 random_;
    Fingers fingers_;
    double end_ = 0;
    std::vector<std::string> scenes_;
    std::map<std::string, long> counts_;
    std::map<std::string, long> entered_;
    std::map<std::string, double> played_;  // game time in each scene
    std::map<std::pair<LogLevel, std::string>, long> messages_;
    // Errors of the current action, and those that came back within one.
    std::map<std::string, int> actionErrors_;
    // By message, the number of actions in which it came at least twice; run() takes its exit code
    // from this.
    std::map<std::string, long> burstErrors_;
    long uncounted_ = 0;
    uint64_t frames_ = 0;
};

// A weight is a share of the sum, now 108: buttons are drawn 30 times in 108. Actions that find
// nothing to do end as waits or taps elsewhere, so the reported counts drift from these shares.
const Monkey::Action Monkey::kActions[] = {
    {"button presses", 30, &Monkey::pressButton},
    {"taps on objects", 20, &Monkey::tapObject},
    {"taps elsewhere", 8, &Monkey::tapAnywhere},
    {"joystick drags", 15, &Monkey::dragStick},
    {"look drags", 12, &Monkey::dragLook},
    {"items put in hand", 4, &Monkey::holdItem},
    {"mode switches", 2, &Monkey::switchMode},
    {"scene loads", 3, &Monkey::loadScene},
    {"ad outcomes", 2, &Monkey::adOutcome},
    {"key presses", 5, &Monkey::pressKey},
    {"trips to the background", 1, &Monkey::toBackground},
    {"waits", 6, &Monkey::wait},
};

void Monkey::frame() {
    // The time goes to the scene that is current before the frame, even if the frame changes it.
    if (Scene* s = engine_.scene()) played_[s->name()] += o_.frameTime;
    engine_.frame(o_.frameTime);
    ++frames_;
}

void Monkey::note(LogLevel level, const std::string& message) {
    // Only the second coming within an action matches, so an error logged five times in one action
    // adds 1, not 4.
    if (level == LogLevel::Error && ++actionErrors_[message] == 2) ++burstErrors_[message];
    auto key = std::make_pair(level, message);
    auto it = messages_.find(key);
    if (it != messages_.end()) {
        ++it->second;
        return;
    }
    // Only new messages are turned away at the limit; those already kept go on being counted
    // above.
    if (messages_.size() >= kMaxDistinctMessages) {
        ++uncounted_;
        return;
    }
    messages_.emplace(std::move(key), 1);
    // Each message is shown once as it comes; the repeats are in the report.
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

bool Monkey::setGlobal(const char* field, const Json& value) {
    void* self = nullptr;
    const FieldInfo* f = engine_.globalField(field, self);
    // False when there is no such global or the value is refused, which callers answer with a
    // wait.
    return f && f->set(self, value, nullptr).empty();
}

// A button on screen and on top (not under a panel), as a player sees it.
void Monkey::pressButton() {
    Scene* s = engine_.scene();
    UiSystem* ui = engine_.system<UiSystem>();
    std::vector<std::pair<GameObject*, Vec2>> shown;
    for (Button* b : s->componentsOf<Button>()) {
        GameObject& g = b->gameObject();
        Vec2 at;
        if (!b->interactable || !ui->screenCenterOf(g, at)) continue;
        // Judged by the operation the button carries, not by its name or label.
        if (std::find(std::begin(kNotPressed), std::end(kNotPressed), b->operation) != std::end(kNotPressed))
            continue;
        GameObject* top = ui->elementAt(at);
        // The topmost element may be a child of the button, such as its label, and still count as
        // the button. Anything else there covers it.
        if (top && (top == &g || top->transform().isChildOf(g.transform()))) shown.emplace_back(&g, at);
    }
    if (shown.empty()) return wait();
    auto [button, at] = pick(shown);
    trace("press " + button->path());
    ++counts_["button presses"];
    fingers_.tap(Finger::Tap, at, uniform(0.0f, 0.3f));
}

// An object with a script and a solid collider, seen by the camera.
void Monkey::tapObject() {
    Scene* s = engine_.scene();
    std::vector<std::pair<GameObject*, Vec2>> seen;
    for (Collider* c : s->componentsOf<Collider>()) {
        GameObject& g = c->gameObject();
        // Triggers are not solid, and the player's own body is no target. Without a Behaviour
        // there is no script to answer the tap.
        if (c->isTrigger || !g.activeInHierarchy() || g.tag() == "Player" || !g.getComponent<Behaviour>())
            continue;
        if (auto at = fingers_.screenPoint(g)) seen.emplace_back(&g, *at);
    }
    if (seen.empty()) return tapAnywhere();
    auto [object, at] = pick(seen);
    trace("tap " + object->path());
    ++counts_["taps on objects"];
    fingers_.tap(Finger::Tap, at, uniform(0.0f, 0.4f));
}

// Whether a press at `at` would reach a button the monkey leaves alone.
static bool reachesNotPressed(UiSystem& ui, Vec2 at) {
    // Climbs from the topmost element to the nearest button, which alone decides, so a press on
    // the label of a quit button is recognised too.
    for (GameObject* g = ui.elementAt(at); g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        if (auto* b = g->getComponent<Button>())
            return std::find(std::begin(kNotPressed), std::end(kNotPressed), b->operation) !=
                   std::end(kNotPressed);
    return false;
}

void Monkey::tapAnywhere() {
    UiSystem& ui = *engine_.system<UiSystem>();
    const Vec2 size = ui.screenSize();
    // Braces fix the order of the two draws, x before y, which function arguments would not; a
    // seed relies on it.
    Vec2 at{uniform(0.0f, size.x - 1), uniform(0.0f, size.y - 1)};
    while (reachesNotPressed(ui, at)) at = {uniform(0.0f, size.x - 1), uniform(0.0f, size.y - 1)};
    trace("tap at " + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)));
    ++counts_["taps elsewhere"];
    fingers_.tap(Finger::Tap, at, uniform(0.0f, 0.3f));
}

// A finger down on the element with the component `T`, moved and held, then lifted.
template <class T>
static GameObject* shownWith(Scene& scene, UiSystem& ui, Vec2& at) {
    // The first one with a place on the screen wins, and `at` is left at its centre.
    for (T* c : scene.componentsOf<T>())
        if (ui.screenCenterOf(c->gameObject(), at)) return &c->gameObject();
    return nullptr;
}

void Monkey::dragStick() {
    Vec2 at;
    GameObject* stick = shownWith<Joystick>(*engine_.scene(), *engine_.system<UiSystem>(), at);
    if (!stick) return wait();
    const float angle = uniform(0.0f, 6.2831853f), reach = uniform(10.0f, 160.0f);
    // A third of the way, made three times: angle 0 and reach 150 give three moves of 50 to the
    // right.
    const Vec2 step{std::cos(angle) * reach / 3, std::sin(angle) * reach / 3};
    trace("joystick " + std::to_string(static_cast<int>(angle * 57.3f)) + " deg");
    ++counts_["joystick drags"];
    fingers_.down(Finger::Card, at);
    for (int i = 0; i < 3; ++i) {
        // A frame before each move lets the game see the finger down first, then the drag in
        // stages rather than as one jump.
        frame();
        fingers_.moveBy(Finger::Card, step);
    }
    frames(framesFor(uniform(0.2f, 3.0f)));
    fingers_.up(Finger::Card);
    frame();
}

void Monkey::dragLook() {
    Vec2 at;
    GameObject* area = shownWith<TouchArea>(*engine_.scene(), *engine_.system<UiSystem>(), at);
    if (!area) return wait();
    trace("look");
    ++counts_["look drags"];
    fingers_.down(Finger::Look, at);
    // The drift is drawn once and holds for the whole drag, with up to 3 either way added each
    // frame: a drift of 10 moves the finger by 7 to 13, a steady turn with a shaky hand.
    const Vec2 drift{uniform(-12.0f, 12.0f), uniform(-6.0f, 6.0f)};
    for (int i = framesFor(uniform(0.2f, 2.0f)); i > 0 && !over(); --i) {
        frame();
        fingers_.moveBy(Finger::Look, {drift.x + uniform(-3.0f, 3.0f), drift.y + uniform(-3.0f, 3.0f)});
    }
    fingers_.up(Finger::Look);
    frame();
}

void Monkey::holdItem() {
    // Starts with an entry of its own, so pick() has something to take even if there are no held
    // items.
    std::vector<std::string> names{""};
    for (const auto& item : game::heldItems()) names.emplace_back(item.name);
    const std::string& name = pick(names);
    if (!setGlobal("SelectObject", name)) return wait();
    trace("in hand: \"" + name + "\"");
    ++counts_["items put in hand"];
    frame();
}

void Monkey::switchMode() {
    const int mode = uniform(0, 3);
    if (!setGlobal("GameMode", mode)) return wait();
    trace("mode " + std::to_string(mode));
    ++counts_["mode switches"];
    frame();
}

void Monkey::loadScene() {
    if (scenes_.empty()) return wait();
    const std::string& name = pick(scenes_);
    trace("load " + name);
    ++counts_["scene loads"];
    engine_.loadScene(name);
    // Run within the action, so that errors logged in this frame are counted against the load, not
    // the next action.
    frame();
}

void Monkey::adOutcome() {
    if (!o_.adReward) return wait();
    const bool grant = uniform(0, 1) == 1;
    trace(grant ? "next video: reward" : "next video: no reward");
    ++counts_["ad outcomes"];
    // No frame is run: this only settles how a later video ends, and takes no game time.
    o_.adReward(grant);
}

// The back button half the time (it closes panels and asks before quitting);
// otherwise a desktop key, held for a moment.
void Monkey::pressKey() {
    UiSystem& ui = *engine_.system<UiSystem>();
    const auto [key, name] =
        uniform(0, 1) ? kKeys[0]
                      : kKeys[static_cast<size_t>(uniform(0, static_cast<int>(std::size(kKeys)) - 1))];
    // Where back would quit (the quit question is up), it is not pressed.
    if ((key == input::Key::Back || key == input::Key::Escape) && engine_.scene()->find("PanelQuit"))
        return wait();
    trace(std::string("key ") + name);
    ++counts_["key presses"];
    ui.push(input::KeyDown{key});
    // At least one frame passes between down and up unless the run is over, so the press is not
    // lost between two frames.
    frames(framesFor(uniform(0.0f, 1.0f)));
    ui.push(input::KeyUp{key});
    frame();
}

// The system takes the game away (saved, paused, silent), sometimes asks it
// to free memory while it is away, and brings it back: no frame runs between.
void Monkey::toBackground() {
    if (!o_.notice) return wait();
    // One trip in four.
    const bool lowMemory = uniform(0, 3) == 0;
    trace(lowMemory ? "to the background, low memory" : "to the background");
    ++counts_["trips to the background"];
    o_.notice(input::WillEnterBackground{});
    if (lowMemory) {
        ++counts_["low-memory notices"];
        o_.notice(input::LowMemory{});
    }
    o_.notice(input::DidEnterForeground{});
    frame();
}

// Also what most actions fall back on, so the report's waits exceed those drawn by weight.
void Monkey::wait() {
    ++counts_["waits"];
    frames(uniform(1, 90));
}

int Monkey::run() {
    engine_.setLogSink([this](LogLevel level, const std::string& m) { note(level, m); });
    for (const char* s : kScenes)
        if (engine_.assets().exists(std::string("scenes/") + s + ".json")) scenes_.emplace_back(s);
    // Whoever listened before is still called. This is set before the first load so that the first
    // scene is counted as entered as well.
    auto before = engine_.onSceneChanged;
    engine_.onSceneChanged = [this, before](Scene& s) {
        ++entered_[s.name()];
        if (before) before(s);
    };
    // Without a first scene there is nothing to play: 2 is returned and no report is written.
    if (!engine_.loadSceneNow(o_.firstScene).empty()) return 2;
    engine_.runCreationHandlers();
    // Counted from the time the engine shows after loading, so the load takes nothing from the
    // span asked for.
    end_ = engine_.time().time + o_.seconds;

    int total = 0;
    for (const Action& a : kActions) total += a.weight;
    while (!over()) {
        // Each weight is taken off the roll until it falls inside one. A roll of 55 loses 30 for
        // buttons and 20 for objects, and the 5 left is below 8: a tap elsewhere.
        int roll = uniform(0, total - 1);
        const Action* a = kActions;
        while (roll >= a->weight) roll -= (a++)->weight;
        // A finger left down by a scene change is lifted before the next action.
        for (Finger f : {Finger::Tap, Finger::Look, Finger::Card}) fingers_.up(f);
        // Cleared after the fingers are lifted, so an error logged by the lifting still belongs to
        // the action before.
        actionErrors_.clear();
        (this->*(a->act))();
    }
    for (Finger f : {Finger::Tap, Finger::Look, Finger::Card}) fingers_.up(f);
    report();
    // Errors that came once in an action are reported but do not fail the run.
    return burstErrors_.empty() ? 0 : 1;
}

void Monkey::report() const {
    std::FILE* out = o_.out;
    std::fprintf(out, "monkey: seed %llu, %.1f s of game time in %llu frames%s\n",
                 static_cast<unsigned long long>(o_.seed), engine_.time().time,
                 static_cast<unsigned long long>(frames_), engine_.quitRequested() ? " (the game quit)" : "");
    std::string did;
    for (const Action& a : kActions) {
        // Looked up with find() because the method is const and operator[] would insert; an action
        // that never ran shows as 0.
        auto it = counts_.find(a.counted);
        did += (did.empty() ? "" : ", ") + std::string(a.counted) + " " +
               std::to_string(it == counts_.end() ? 0 : it->second);
    }
    // Listed apart from the table, as these notices are part of some trips to the background and
    // not an action of their own.
    auto lowMemory = counts_.find("low-memory notices");
    did += ", low-memory notices " + std::to_string(lowMemory == counts_.end() ? 0 : lowMemory->second);
    std::fprintf(out, "  did: %s\n", did.c_str());
    std::string scenes;
    for (const auto& [name, n] : entered_)
        scenes += (scenes.empty() ? "" : ", ") + name + " " + std::to_string(n);
    std::fprintf(out, "  scenes entered: %s\n", scenes.c_str());
    std::string played;
    for (const auto& [name, seconds] : played_)
        played += (played.empty() ? "" : ", ") + name + " " + std::to_string(std::lround(seconds)) + " s";
    std::fprintf(out, "  game time in each: %s\n", played.c_str());
    for (LogLevel level : {LogLevel::Error, LogLevel::Warning}) {
        const char* what = level == LogLevel::Error ? "errors" : "warnings";
        long distinct = 0, repeated = 0;
        // Counts messages, not their comings: three messages seen 1, 4 and 2 times make 3 distinct
        // and 2 repeated.
        for (const auto& [key, n] : messages_)
            if (key.first == level) ++distinct, repeated += n > 1;
        std::fprintf(out, "  %s: %ld distinct, %ld printed more than once%s\n", what, distinct, repeated,
                     repeated ? ":" : "");
        // Messages seen once are left out, as note() has already printed them to stderr.
        for (const auto& [key, n] : messages_)
            if (key.first == level && n > 1) std::fprintf(out, "    %6ldx %s\n", n, key.second.c_str());
    }
    std::fprintf(out, "  errors that came back within one action: %zu%s\n", burstErrors_.size(),
                 burstErrors_.empty() ? "" : " (faults):");
    for (const auto& [message, n] : burstErrors_)
        std::fprintf(out, "    in %4ld actions: %s\n", n, message.c_str());
    if (uncounted_)
        std::fprintf(out, "  and %ld messages past the first %zu distinct ones\n", uncounted_,
                     kMaxDistinctMessages);
}

}  // namespace

int runMonkey(Engine& engine, const MonkeyOptions& options) {
    Monkey monkey(engine, options);
    return monkey.run();
}

}  // namespace hh
