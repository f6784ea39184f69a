#include "app/autopilot/Autopilot.h"

#include <string>

#include "app/autopilot/Pilot.h"
#include "app/autopilot/plans/Plans.h"
#include "game/state/GameRun.h"
#include "platform/core/Engine.h"

namespace hh {

namespace {

using autopilot::Finished;
using autopilot::GaveUp;
using autopilot::Pilot;
using autopilot::Plan;

int reached(Pilot& p, const Plan& plan) {
    const auto& v = p.run.globals();
    p.run.say("reached \"%s\" after %.1f s of game time, %d catches; Level %d, Achievement1 %d\n",
              plan.closingScene, p.run.time(), p.run.counts().catches + p.run.counts().bites, v.Level,
              v.Achievement1);
    p.run.report(plan.escape, true);
    return 0;
}

int play(Pilot& p, const Plan& plan) {
    try {
        for (const autopilot::Step& step : plan.steps) step.act(p, step);
        // The escape loads the closing scene a frame or so later.
        for (int i = p.run.framesFor(2.0f); i > 0 && !p.run.finished(); --i) p.run.frame();
        if (!p.run.finished()) throw GaveUp{plan.notEscaped};
    } catch (const Finished&) {
    } catch (const GaveUp& g) {
        if (!p.run.finished()) {
            p.run.say("autopilot: gave up after %.1f s of game time, %d catches: %s\n", p.run.time(),
                      p.run.counts().catches + p.run.counts().bites, g.why.c_str());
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
    if (!engine.loadSceneNow(plan->scene).empty()) {
        std::fprintf(options.out, "autopilot: the scene \"%s\" did not load\n", plan->scene);
        return 1;
    }
    Pilot pilot(engine, options, plan->closingScene);
    engine.runCreationHandlers();
    return play(pilot, *plan);
}

}  // namespace hh
