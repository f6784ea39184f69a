// The order of a frame as scripts see it: creation before the first update
// in priority order, deferred destroy and scene load, delayed calls, the
// fixed physics step, and who gets ticked.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace hh::test {
namespace {

// Small scripts write what happens to them into the log on the run object, and the tests play
// frames and compare that log with the expected order. Scripts that measure, such as the delayed
// caller and the ticker, keep counts and times in public fields that a test reads through
// script(). The scenes are inline JSON, and the order of their objects matters: enabling and
// updating follow it, while creation follows priority. A separate engine system keeps its own log
// to place a scene change against the drawing of a frame.
class Recorder : public Behaviour {
  public:
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onCreate() override { note("create"); }
    void update() override { note("update"); }

  protected:
    // An entry is the event, a colon and the object's bare name, not its path, such as
    // "create:Early". The prefixes given to only() depend on this form.
    void note(const std::string& what) {
        engine().run<TestRun>().log.push_back(what + ":" + gameObject().name());
    }
};

// A lower priority number has its creation handler run first.
class EarlyRecorder : public Recorder {};
HH_SCRIPT(EarlyRecorder) {
    t.priority(-10);
}
class LateRecorder : public Recorder {};
HH_SCRIPT(LateRecorder) {
    t.priority(10);
}

// Makes one object carrying a recorder during its first update.
class Spawner : public Behaviour {
  public:
    void update() override {
        // Without the flag each frame would add another object called "Spawned", and the log of
        // the second frame would no longer match.
        if (done_) return;
        done_ = true;
        engine().run<TestRun>().log.push_back("spawn");
        gameObject().scene().create("Spawned").addComponent<LateRecorder>();
    }

  private:
    bool done_ = false;
};
HH_SCRIPT(Spawner) {}

// Destroys its victim in its first update and looks at what is left.
class Destroyer : public Behaviour {
  public:
    ObjectRef Victim;
    bool FoundAfter = false;
    bool RefAfter = false;
    void update() override {
        // Once the victim is removed the reference reads as empty, so later updates return here
        // and the two findings below keep what the first update saw.
        if (!Victim || Victim->destroyed()) return;
        std::string name = Victim->name();
        gameObject().scene().destroy(*Victim);
        // Asked straight after destroy(), in the same update, so a hit shows that the object can
        // still be found by name until the frame ends.
        FoundAfter = gameObject().scene().find(name) != nullptr;
        RefAfter = static_cast<bool>(Victim);
    }
};
HH_SCRIPT(Destroyer) {
    // The two results are left unregistered because the test reads them directly; a scene file
    // that named them would be refused for an unknown field.
    t.field("Victim", &Destroyer::Victim);
}

// Asks for another scene in its first update.
class SceneChanger : public Behaviour {
  public:
    std::string Next;
    void update() override {
        if (asked_) return;
        asked_ = true;
        engine().loadScene(Next);
        // The scene's name is read after the request, so "request:first" shows that asking for a
        // scene does not replace the running one on the spot.
        engine().run<TestRun>().log.push_back("request:" + engine().scene()->name());
    }

  private:
    bool asked_ = false;
};
HH_SCRIPT(SceneChanger) {
    t.field("Next", &SceneChanger::Next);
}

// Calls itself back after Delay seconds from its creation.
class Caller : public Behaviour {
  public:
    float Delay = 1.0f;
    int Calls = 0;
    // Minus one means that it has not happened yet. The test asserts that AskedAt is above zero
    // before it measures from it, which catches a creation handler that did not run.
    double CalledAt = -1;
    double AskedAt = -1;
    void onCreate() override {
        AskedAt = engine().time().time;
        invoke("Ring", Delay);
    }
    void Ring() {
        ++Calls;
        CalledAt = engine().time().time;
        engine().run<TestRun>().log.push_back("ring:" + gameObject().name());
    }
};
HH_SCRIPT(Caller) {
    t.field("Delay", &Caller::Delay);
    // invoke() and cancelInvoke() are given the call as a string, and this registration is what
    // ties "Ring" to the method.
    t.op("Ring", &Caller::Ring);
}

// Counts its every-frame and physics-step calls and the times they were given.
class Ticker : public Behaviour {
  public:
    int Frames = 0;
    int Steps = 0;
    float FrameDt = 0, StepDt = 0;
    void update() override {
        ++Frames;
        FrameDt = deltaTime();
    }
    void fixedUpdate() override {
        ++Steps;
        // Inside a physics step deltaTime() gives the step's length, 0.02 s, and inside update()
        // the frame's length, so the two are kept apart.
        StepDt = deltaTime();
    }
};
HH_SCRIPT(Ticker) {}

// Notes where the engine's systems are called, to place the scene load in the frame.
class FrameWatcher : public EngineSystem {
  public:
    std::vector<std::string> log;
    // The end of the frame is logged as "draw": an unload logged after it means that the old scene
    // was still there for the whole frame.
    void endFrame() override { log.push_back("draw"); }
    void sceneUnloading(Scene& s) override { log.push_back("unload:" + s.name()); }
    void sceneLoaded(Scene& s) override { log.push_back("loaded:" + s.name()); }
};

class FrameOrderTest : public EngineTest {
  protected:
    std::vector<std::string>& log() { return run->log; }
    // The log entries that start with one of `prefixes`.
    std::vector<std::string> only(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> out;
        // Log order is kept. The inner loop does not stop at the first match, so an entry that
        // fits two overlapping prefixes would be listed twice.
        for (auto& e : run->log)
            for (const char* p : prefixes)
                if (e.rfind(p, 0) == 0) out.push_back(e);
        return out;
    }
    template <class T>
    T& script(const std::string& path) {
        T* s = object(path).getComponent<T>();
        EXPECT_NE(s, nullptr) << path;
        return *s;
    }
    using Log = std::vector<std::string>;
};

// The scene lists Late before Early while their priorities are 10 and -10. Creation therefore runs
// against the scene order, and enabling and updating keep to it.
TEST_F(FrameOrderTest, CreationRunsBeforeTheFirstUpdateInPriorityOrder) {
    loadScene("hall", R"({"objects": [
      { "name": "Late", "scripts": { "LateRecorder": {} } },
      { "name": "Early", "scripts": { "EarlyRecorder": {} } },
      { "name": "Maker", "scripts": { "Spawner": {} } }
    ]})");
    // Loading activates, but creation waits for the first frame.
    EXPECT_EQ(log(), (Log{"enable:Late", "enable:Early"}));
    frames(2);
    EXPECT_EQ(log(),
              (Log{"enable:Late", "enable:Early",
                   // frame 1
                   "create:Early", "create:Late", "update:Late", "update:Early", "spawn", "enable:Spawned",
                   // frame 2: the object made during frame 1 is created before it first updates
                   "create:Spawned", "update:Late", "update:Early", "update:Spawned"}));
}

TEST_F(FrameOrderTest, AnInactiveObjectIsCreatedOnlyOnceItIsActivated) {
    loadScene("hall", R"({"objects": [
      { "name": "Sleeper", "active": false, "scripts": { "EarlyRecorder": {} } },
      { "name": "Box", "active": false, "children": [ { "name": "Inner", "scripts": { "LateRecorder": {} } } ] }
    ]})");
    frames(3);
    EXPECT_TRUE(log().empty());

    object("Sleeper").setActive(true);
    object("Box").setActive(true);
    // Checked before another frame runs: setActive() enables the scripts at once, also those on a
    // child when its parent is shown, while creation waits for the next frame.
    EXPECT_EQ(log(), (Log{"enable:Sleeper", "enable:Inner"}));
    frames(1);
    EXPECT_EQ(only({"create", "update"}),
              (Log{"create:Sleeper", "create:Inner", "update:Sleeper", "update:Inner"}));

    // Hiding and showing again does not create it a second time.
    object("Box").setActive(false);
    frames(1);
    object("Box").setActive(true);
    frames(1);
    EXPECT_EQ(only({"create"}), (Log{"create:Sleeper", "create:Inner"}));
    EXPECT_EQ(only({"enable:Inner", "disable:Inner"}),
              (Log{"enable:Inner", "disable:Inner", "enable:Inner"}));
}

TEST_F(FrameOrderTest, DestroyIsDeferredToTheEndOfTheFrame) {
    loadScene("hall", R"({"objects": [
      { "name": "Killer", "scripts": { "Destroyer": { "Victim": "Vase" } } },
      { "name": "Vase", "scripts": { "LateRecorder": {} }, "children": [ { "name": "Flower" } ] },
      { "name": "Witness", "scripts": { "EarlyRecorder": {} } }
    ]})");
    frames(1);
    Destroyer& killer = script<Destroyer>("Killer");
    EXPECT_TRUE(killer.FoundAfter);
    EXPECT_TRUE(killer.RefAfter);
    EXPECT_EQ(engine.scene()->find("Vase"), nullptr);
    EXPECT_EQ(engine.scene()->findAny("Vase/Flower"), nullptr);
    EXPECT_FALSE(killer.Victim);
    // Removal deactivated it once; it is not ticked again.
    EXPECT_EQ(only({"disable:Vase"}), (Log{"disable:Vase"}));
    // Whether the vase still got an update in the frame that destroyed it is left open. Its count
    // is only compared with itself one frame later.
    size_t vaseUpdates = only({"update:Vase"}).size();
    frames(1);
    EXPECT_EQ(only({"update:Vase"}).size(), vaseUpdates);
    // The witness ran in both frames, so the vase's silence is not down to updates having stopped
    // altogether.
    EXPECT_EQ(only({"update:Witness"}), (Log{"update:Witness", "update:Witness"}));
}

TEST_F(FrameOrderTest, ASceneLoadHappensAfterTheFrameIsDrawnAndTheRunObjectSurvives) {
    // The engine takes over the watcher, so the test holds on to a reference to its log.
    std::vector<std::string>& systemLog = engine.addSystem(std::make_unique<FrameWatcher>()).log;
    loadScene("first", R"({"objects": [
      { "name": "Changer", "scripts": { "SceneChanger": { "Next": "second" } } },
      { "name": "After", "scripts": { "EarlyRecorder": {} } }
    ]})");
    // The file has to exist before the next frame, because the load asked for in that frame reads
    // it when the frame ends.
    assets.write("scenes/second.json",
                 R"({"objects": [ { "name": "Arrival", "scripts": { "LateRecorder": {} } } ]})");
    // Drops whatever was logged while "first" was loading, so that the log covers the scene change
    // alone.
    systemLog.clear();
    RunObject* runBefore = &engine.run<TestRun>();

    frames(1);
    EXPECT_EQ(engine.scene()->name(), "second");
    EXPECT_EQ(systemLog, (Log{"draw", "unload:first", "loaded:second"}));
    EXPECT_EQ(&engine.run<TestRun>(), runBefore);
    // The rest of the old scene's frame ran after the request, then the new scene was built.
    EXPECT_EQ(only({"request", "update", "enable:Arrival", "create"}),
              (Log{"create:After", "request:first", "update:After", "enable:Arrival"}));
    EXPECT_FALSE(engine.sceneLoadPending());
    // Arrival was enabled in the frame that loaded it, but its creation and first update come in
    // this one.
    frames(1);
    EXPECT_EQ(only({"create:Arrival", "update:Arrival"}), (Log{"create:Arrival", "update:Arrival"}));
}

TEST_F(FrameOrderTest, ADelayedCallRunsOnceAfterItsTime) {
    loadScene("hall", R"({"objects": [ { "name": "Bell", "scripts": { "Caller": { "Delay": 1.0 } } } ]})");
    frames(1);
    Caller& bell = script<Caller>("Bell");
    ASSERT_GT(bell.AskedAt, 0);
    while (engine.time().time < bell.AskedAt + 1.0 - 1e-3) {
        frames(1);
        // The time is tested again because the frame just played may have reached the due time,
        // where a call is no longer too early.
        if (engine.time().time < bell.AskedAt + 1.0 - 1e-3) {
            ASSERT_EQ(bell.Calls, 0) << "at " << engine.time().time;
        }
    }
    // The loop ends within a millisecond of the due time or after it, where rounding of the summed
    // frame times decides whether the bell has rung. One more frame settles it.
    frames(1);
    EXPECT_EQ(bell.Calls, 1);
    EXPECT_GE(bell.CalledAt, bell.AskedAt + 1.0 - 1e-5);
    EXPECT_LT(bell.CalledAt, bell.AskedAt + 1.0 + kFrame + 1e-5);
    frames(120);
    EXPECT_EQ(bell.Calls, 1);
}

TEST_F(FrameOrderTest, ADelayedCallIsCancelledWhenItsObjectGoes) {
    struct Case {
        const char* name;
        std::function<void()> act;  // done 0.5 s before the call is due
        int rings;
    };
    // Looked up anew on each use, since every case loads a fresh scene and a kept pointer would
    // belong to the old one.
    auto bell = [this] { return engine.scene()->findAny("Tower/Bell")->getComponent<Caller>(); };
    auto destroy = [this](const char* path, float delay) { engine.scene()->destroy(object(path), delay); };
    const Case cases[] = {
        {"left alone", [] {}, 1},
        {"object destroyed", [&] { destroy("Tower/Bell", 0); }, 0},
        {"parent destroyed", [&] { destroy("Tower", 0); }, 0},
        {"destroyed later, before the call", [&] { destroy("Tower", 0.25f); }, 0},
        {"scene unloaded",
         [this] {
             assets.write("scenes/quiet.json", R"({"objects": []})");
             engine.loadSceneNow("quiet");
         },
         0},
        {"cancelled by name", [&] { bell()->cancelInvoke("Ring"); }, 0},
        {"cancelled, all", [&] { bell()->cancelInvoke(); }, 0},
        {"another call cancelled", [&] { bell()->cancelInvoke("Other"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run->log.clear();
        loadScene("tower", R"({"objects": [
          { "name": "Tower", "children": [ { "name": "Bell", "scripts": { "Caller": { "Delay": 1.0 } } } ] }
        ]})");
        frames(1);
        EXPECT_TRUE(bell()->isInvoking("Ring"));
        // The call was set up in the frame above and is due 60 frames later. Acting after 30
        // leaves 0.5 s, so even the destroy delayed by 0.25 s comes first; the 60 frames that
        // follow run 0.5 s past the due time.
        frames(30);
        c.act();
        frames(60);
        EXPECT_EQ(std::count(run->log.begin(), run->log.end(), "ring:Bell"), c.rings);
    }
}

TEST_F(FrameOrderTest, TheFixedStepRunsWholeStepsOfTwoHundredthsOfASecond) {
    struct Case {
        float dt;
        int frames;
        uint64_t steps;
    };
    // The steps are dt times frames divided by 0.02: 3000 frames of 1/60 s make 50 s, hence 2500
    // steps. The table covers frames shorter than a step, equal to one, and as long as five.
    const Case cases[] = {
        {1.0f / 60.0f, 3000, 2500}, {1.0f / 30.0f, 1500, 2500}, {0.01f, 200, 100}, {0.1f, 10, 50},
        {0.02f, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.dt));
        loadScene("steps", R"({"objects": [ { "name": "Clock", "scripts": { "Ticker": {} } } ]})");
        // The counter runs on from case to case, so each case counts from where it started.
        uint64_t before = engine.time().fixedStepCount;
        frames(1, c.dt);
        // The first frame's steps come before the script's creation.
        uint64_t beforeCreation = engine.time().fixedStepCount - before;
        frames(c.frames - 1, c.dt);
        Ticker& clock = script<Ticker>("Clock");
        EXPECT_EQ(engine.time().fixedStepCount - before, c.steps);
        // If the first 0.1 s frame runs its five steps before the clock is created, the clock
        // counts the other 45 of the 50.
        EXPECT_EQ(static_cast<uint64_t>(clock.Steps), c.steps - beforeCreation);
        EXPECT_FLOAT_EQ(clock.StepDt, 0.02f);
        EXPECT_EQ(clock.Frames, c.frames);
        EXPECT_FLOAT_EQ(clock.FrameDt, c.dt);
    }
}

TEST_F(FrameOrderTest, AnUpdatingScriptIsTickedEveryFrameWhileActiveAndEnabled) {
    loadScene(
        "hall",
        R"({"objects": [ { "name": "Room", "children": [ { "name": "Clock", "scripts": { "Ticker": {} } } ] } ]})");
    Ticker& clock = script<Ticker>("Room/Clock");
    frames(10);
    EXPECT_EQ(clock.Frames, 10);
    clock.setEnabled(false);
    frames(5);
    EXPECT_EQ(clock.Frames, 10);
    clock.setEnabled(true);
    // The script is enabled again but its parent is hidden, so it must still stand still: ticking
    // needs both.
    object("Room").setActive(false);
    frames(5);
    EXPECT_EQ(clock.Frames, 10);
    object("Room").setActive(true);
    frames(7);
    EXPECT_EQ(clock.Frames, 17);
    // The engine counts the frames the clock missed as well: 10 + 5 + 5 + 7.
    EXPECT_EQ(engine.time().frameCount, 27u);
}

}  // namespace
}  // namespace hh::test
