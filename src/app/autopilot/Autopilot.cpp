/*
 * Plays one escape from start to end and turns the outcome into an exit code. runAutopilot() finds
 * the plan, sets the mode, loads the scene and builds the one Pilot through which the rest works;
 * play() then runs steps() and, once the run is finished, reached() tells the result. Exceptions
 * carry the ways out of a step: Restarted is caught in steps() and begins the plan again, while
 * Finished and GaveUp unwind to play().
 */
#include "app/autopilot/Autopilot.h"

#include <string>

#include "app/autopilot/Pilot.h"
#include "app/autopilot/plans/Plans.h"
#include "app/replay/Recorder.h"
#include "game/state/GameRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace hh {

namespace {

using autopilot::Finished;
using autopilot::GaveUp;
using autopilot::Pilot;
using autopilot::Plan;
using autopilot::Restarted;

// Compared with >, so after an eighth restart the plan is still played; a count of nine gives up.
constexpr int kMaxRestarts = 8;

// The closing scene picks its finale in its first frame: only this escape's
// is still there after it.
bool playsFinale(Pilot& p, const Plan& plan) {
    // A plan that names no finale object has nothing to check and passes without the extra frame.
    if (!plan.finaleObject) return true;
    p.run.engine().frame(p.run.frameTime());
    return p.run.scene().findAny(plan.finaleObject) != nullptr;
}

// Indexed in the order of AutopilotOptions::mode; for a number outside 0 to 3 the opening line
// reads "in an unknown mode".
const char* modeName(int mode) {
    static constexpr const char* kModes[] = {"Ghost", "Classic", "Hard", "Easy"};
    return mode >= 0 && mode < 4 ? kModes[mode] : "an unknown";
}

// How the story names a held item, when a take has no words of its own.
std::string itemWords(const std::string& item) {
    struct Words {
        const char *item, *words;
    };
    static constexpr Words kItems[] = {{"KeyRed", "the red key"},
                                       {"KeyGreen", "the green key"},
                                       {"KeyDark", "the dark key"},
                                       {"keycar", "the car key"},
                                       {"Screwdriver", "a screwdriver"},
                                       {"Axe", "the axe"},
                                       {"Molotok", "a hammer"},
                                       {"Code", "the code tablet"},
                                       {"wrench01", "a wrench"},
                                       {"Kusachki", "wire cutters"},
                                       {"jerrycan", "the petrol can"},
                                       {"wheel1", "a wheel"},
                                       {"wheel2", "the other wheel"},
                                       {"Crowbar", "a crowbar"},
                                       {"canoePaddle", "the paddle"},
                                       {"Knife", "a knife"},
                                       {"Saw", "a saw"},
                                       {"Pistol", "the stun gun"},
                                       {"Wood", "a plank"},
                                       {"map", "the map"},
                                       {"meat", "the meat"}};
    // The match is exact, case included, so a key here must be spelled as in the plan's step.
    for (const Words& w : kItems)
        if (item == w.item) return w.words;
    // An item missing from the table goes by its own name.
    return item;
}

// A step done, as the story tells it.
void tellDone(Pilot& p, const autopilot::Step& step) {
    // The step's own words win over the item's; a step that has none and is no take passes in
    // silence.
    if (step.story)
        p.run.tell("%s", step.story);
    else if (step.act == autopilot::verbs::take)
        p.run.tell("found %s", itemWords(step.item).c_str());
}

std::string caughtTimes(int n) {
    return n == 0   ? "never caught"
           : n == 1 ? "caught once"
           : n == 2 ? "caught twice"
                    : "caught " + std::to_string(n) + " times";
}

// Gives the exit code of a finished run: 0, or 1 when the closing scene shows another finale than
// the plan's.
int reached(Pilot& p, const Plan& plan) {
    const auto& v = p.run.globals();
    const autopilot::Counts& c = p.run.counts();
    const char* name = plan.achievementName ? plan.achievementName : "Achievement1";
    // `achievement` is a pointer to a member of the globals. It and achievementName fall back
    // separately, so a plan that sets one needs the other too, or the line pairs a name with
    // another field's value.
    int achieved = plan.achievement ? v.*plan.achievement : v.Achievement1;
    // Cut to whole seconds: 754.9 s is told as 12 min 34 s.
    const int seconds = static_cast<int>(p.run.time());
    p.run.tell("%s", plan.escaped);
    p.run.say("Escaped after %d min %02d s of game time, %s.\n", seconds / 60, seconds % 60,
              caughtTimes(c.catches + c.bites).c_str());
    p.run.say(
        "reached \"%s\" after %.1f s of game time, %d catches, %d bites, %d restarts; Level %d, %s %d\n",
        plan.closingScene, p.run.time(), c.catches, c.bites, c.restarts, v.Level, name, achieved);
    // Only a plan with a finaleObject can fail here, and the message prints its `finale`, so such
    // a plan must set both.
    if (!playsFinale(p, plan)) {
        p.run.say("autopilot: \"%s\" does not play %s\n", plan.closingScene, plan.finale);
        p.run.report(plan.escape, false);
        return 1;
    }
    if (plan.finale) p.run.say("\"%s\" plays %s\n", plan.closingScene, plan.finale);
    p.run.report(plan.escape, true);
    return 0;
}

// The steps in order, then the closing scene, which the escape loads a
// frame or so later; when the chapter starts again, from the first step.
void steps(Pilot& p, const Plan& plan) {
    // The try block is the whole loop body: a caught Restarted falls through to the next pass, and
    // only the return or another exception ends the loop.
    for (;;) try {
            for (const autopilot::Step& step : plan.steps) {
                // Between the steps, what every plan does: take what lies in
                // reach, and knock out whoever watches the step's place once
                // the gun is there.
                // (Not before a wait: the opening flight holds the player.)
                if (step.act != autopilot::verbs::wait) p.supplies.gather();
                p.gun.clearTheWay(step.object);
                step.act(p, step);
                tellDone(p, step);
            }
            // Up to two seconds of game time for the closing scene to come. Running out is no
            // error here: play() looks at finished() afterwards.
            for (int i = p.run.framesFor(2.0f); i > 0 && !p.run.finished(); --i) p.run.frame();
            return;
        } catch (const Restarted&) {
            // Thrown inside a handler, this GaveUp leaves steps() altogether and ends in play().
            if (p.run.counts().restarts > kMaxRestarts) throw GaveUp{"the chapter started again too often"};
            p.run.tell("the chapter starts again, from the beginning");
            // What the pilot noted as its tool belongs to the attempt that just ended.
            p.tool = {};
        }
}

int play(Pilot& p, const Plan& plan) {
    try {
        steps(p, plan);
        // Caught just below, so a plan that runs out of steps without escaping is reported like
        // one that gave up midway.
        if (!p.run.finished()) throw GaveUp{plan.notEscaped};
    } catch (const Finished&) {
    } catch (const GaveUp& g) {
        // A GaveUp that arrives when the run is already finished still counts as an escape and
        // goes on to reached(), as Finished does.
        if (!p.run.finished()) {
            p.run.say("autopilot: gave up after %.1f s of game time, %d catches, %d bites: %s\n",
                      p.run.time(), p.run.counts().catches, p.run.counts().bites, g.why.c_str());
            p.run.report(plan.escape, false);
            return 1;
        }
    }
    return reached(p, plan);
}

const Plan* planFor(const std::string& escape) {
    for (const Plan* plan : autopilot::plans())
        if (escape == plan->escape) return plan;
    return nullptr;
}

}  // namespace

int runAutopilot(Engine& engine, const AutopilotOptions& options) {
    const Plan* plan = planFor(options.escape);
    if (!plan) {
        std::string known;
        for (const Plan* p : autopilot::plans())
            known += (known.empty() ? "" : ", ") + std::string(p->escape);
        std::fprintf(options.out, "autopilot: no plan for the escape \"%s\" (known: %s)\n",
                     options.escape.c_str(), known.c_str());
        return 2;
    }
    game::globals(engine).GameMode = options.mode;
    replay::noteCommand(engine, "set GameMode " + std::to_string(options.mode));
    replay::noteCommand(engine, std::string("scene ") + plan->scene);
    // A non-empty result means failure. There is no Pilot yet, so this message, like the one for
    // an unknown escape, goes straight to options.out, with no report line.
    if (!engine.loadSceneNow(plan->scene).empty()) {
        std::fprintf(options.out, "autopilot: the scene \"%s\" did not load\n", plan->scene);
        return 1;
    }
    // Built once the scene is loaded but before its creation handlers run, so the opening line
    // comes ahead of whatever they set off.
    Pilot pilot(engine, options, plan->closingScene);
    pilot.run.say("The autopilot plays \"%s\" in %s mode, to the escape by %s.\n", plan->scene,
                  modeName(options.mode), plan->escape);
    engine.runCreationHandlers();
    return play(pilot, *plan);
}

}  // namespace hh
