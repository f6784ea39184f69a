// One autopilot run: the frame it steps (with what it watches every frame),
// its counts, what it prints, and where things are in the current scene.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/Fingers.h"
#include "app/autopilot/Autopilot.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {

class Camera;
class Engine;
class GameObject;
class NavWorld;
class PhysicsSystem;
class Scene;
class UiSystem;
namespace game {
struct VariblesGlobal;
}

namespace autopilot {

// Ends the run; `why` is printed.
struct GaveUp {
    std::string why;
};
// The closing scene came: the run is over, whatever it was doing.
struct Finished {};
// The chapter loaded itself again (the dog's bite before the dark-key door
// is open starts it anew): the plan starts again from its first step.
struct Restarted {};

// What happened in a run, counted as it goes.
struct Counts {
    int catches = 0;     // by the game's own death count, the dog's bites apart
    int bites = 0;       // the dog's
    int restarts = 0;    // times the chapter started again
    int stunsFired = 0;  // shots of the stun gun
    int stunHits = 0;    // antagonists it knocked out
    int hides = 0;       // times in a cabinet
    int drinks = 0;      // energy drinks drunk
    int meatThrows = 0;  // pieces of meat dropped for the dog
    int flights = 0;     // runs from an antagonist that saw the player
    int unsticks = 0;    // times a walk was pinned and had to get free
};

class Run {
  public:
    Run(Engine& engine, const AutopilotOptions& options, std::string closingScene);
    Run(const Run&) = delete;  // its fingers step this run's frame
    Run& operator=(const Run&) = delete;

    // One frame of the game, then the catch watch and the card that asks
    // for a rating (it covers the screen until it is closed). Throws
    // Finished once the closing scene is there, Restarted when the chapter
    // loaded itself again, GaveUp past the time limit or at the bad end (a
    // catch in Hard mode).
    void frame();
    // Standing still for `seconds` of game time.
    void wait(float seconds);
    // How many of this run's frames fill `seconds`: the budget of something
    // done frame by frame.
    int framesFor(float seconds) const;
    // Presses and lifts a finger on a HUD button.
    void press(const char* button);
    // The button is up and shown (not hidden with the HUD during a catch or
    // a scripted view).
    bool onScreen(const char* button) const;

    bool finished() const;
    // The one line that sums the run up (--report): what the e2e tests and
    // the benchmarks read.
    void report(const char* escape, bool reached);
    // Caught since the last forgetCatch(): the catch puts the player back at
    // the spawn point, so a walk in progress is planned again.
    bool caught() const { return caught_; }
    void forgetCatch() { caught_ = false; }
    Counts& counts() { return counts_; }

    // What a person reads: tell() is one line of the story (what the player
    // finds, opens, meets), with the game time it happened at; say() a line
    // printed as it is; trace() the autopilot's own doings (where it walks,
    // what it taps, why), only with --verbose.
    void tell(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void say(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void trace(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // How the story names an antagonist ("GrandMA": "the grandmother").
    static std::string called(const std::string& name);
    bool verbose() const { return options_.verbose; }

    Engine& engine() const { return engine_; }
    Scene& scene() const;
    UiSystem& ui() const;
    PhysicsSystem* physics() const;
    NavWorld& nav() const;  // GaveUp without a baked mesh
    Camera* camera() const;
    game::VariblesGlobal& globals() const;
    Fingers& fingers() { return fingers_; }
    float frameTime() const { return options_.frameTime; }
    float time() const;
    int mode() const { return options_.mode; }

    GameObject& player() const;  // the body, tagged "Player"
    Vec3 feet() const;
    GameObject* find(const std::string& nameOrPath) const;  // active objects only, as Scene::find
    GameObject& need(const std::string& nameOrPath) const;  // GaveUp when it is not there

  private:
    void watchCatch();
    void watchStuns();
    bool reloaded() const;
    void closeCard();

    Engine& engine_;
    AutopilotOptions options_;
    std::string closingScene_;
    Fingers fingers_;
    Counts counts_;
    int lastDeaths_ = 0;
    const char* seenBy_ = "them";
    bool caught_ = false;
    bool biting_ = false;  // the dog's catch camera has the view
    // Before chapter_, which is set from player() as the run starts.
    mutable ObjectRef player_;
    ObjectRef chapter_;     // an object of the chapter as it was loaded
    std::string lastSaid_;  // the last line traced, to tell why a catch came
    // Each antagonist's State in the last frame, to see a stun take.
    std::vector<std::pair<ObjectRef, int>> states_;
    ObjectRef canvas_;
};

}  // namespace autopilot
}  // namespace hh
