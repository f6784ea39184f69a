/*
 * Gives the engine loop a repeatable load and tallies it: falling boxes, counting objects, agents
 * chasing a target and an object moving on a circle. The counting scripts fetch the shared
 * House40Run once in onCreate and keep the pointer, so the run object has to be set on the engine
 * before the creation handlers run, and a later reset must clear its counts in place. The tallies
 * are only written here; runWorkload reads them after its last frame.
 */
#include "Scripts.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"

namespace hh::house40 {

void House40Counter::onCreate() {
    run_ = &engine().run<House40Run>();
}

void House40Counter::update() {
    ++run_->counts.counterCalls;
}

HH_SCRIPT(House40Counter) {}

void House40TriggerCount::onCreate() {
    run_ = &engine().run<House40Run>();
}

void House40TriggerCount::onTriggerEnter(GameObject&) {
    ++run_->counts.triggerEnters;
}

void House40TriggerCount::onTriggerExit(GameObject&) {
    ++run_->counts.triggerExits;
}

HH_SCRIPT(House40TriggerCount) {}

void House40Circler::fixedUpdate() {
    // Step time, not frame time: the place depends only on the steps taken.
    elapsed_ += deltaTime();
    // A quarter of the way through, at 7.5 s of 30, the angle is pi/2 and the object stands at z =
    // radius, x = 0.
    double angle = 2.0 * kPi * elapsed_ / period;
    transform().setPosition(
        {radius * static_cast<float>(std::cos(angle)), 0, radius * static_cast<float>(std::sin(angle))});
}

HH_SCRIPT(House40Circler) {
    t.field("radius", &House40Circler::radius);
    t.field("period", &House40Circler::period);
}

void House40Chaser::onCreate() {
    run_ = &engine().run<House40Run>();
    pathAge_ = repath;  // ask at once
    last_ = transform().position();
}

void House40Chaser::update() {
    Vec3 p = transform().position();
    Vec3 walked = p - last_;
    // Only ground distance counts, and it is added before the early return below, so frames
    // without a path request are measured too.
    walked.y = 0;
    run_->counts.agentMetres += walked.length();
    last_ = p;

    pathAge_ += deltaTime();
    // A frame of 1/60 s in float lands a hair either side of 0.5 s after 30
    // frames; the tolerance keeps the period at exactly 30 frames.
    if (pathAge_ + 1e-4 < repath) return;
    GameObject* player = target.get();
    auto* agent = gameObject().getComponent<NavAgent>();
    // Leaves pathAge_ as it is, so a chaser without its target or agent tries again next frame.
    if (!player || !agent) return;
    agent->setDestination(player->transform().position());
    ++run_->counts.pathQueries;
    pathAge_ = 0;
}

HH_SCRIPT(House40Chaser) {
    t.field("target", &House40Chaser::target);
    t.field("repath", &House40Chaser::repath);
}

void House40Spawner::onCreate() {
    Scene& scene = gameObject().scene();
    Random& random = engine().random();
    for (int i = 0; i < boxes; ++i) {
        // Boxes take the rooms in turn: box 6 falls in room 6, centred at x = -15 + 10 * 2 = 5 and
        // z = -15 + 10 * 1 = -5.
        int room = i % 16;
        float cx = -15.0f + 10.0f * static_cast<float>(room % 4);
        float cz = -15.0f + 10.0f * static_cast<float>(room / 4);
        // Within 1.5 m of the room's middle across z, clear of the pillars.
        Vec3 at{cx + random.range(-3.0f, 3.0f), random.range(dropMin, dropMax),
                cz + random.range(-1.5f, 1.5f)};
        // Draws inside braces run left to right, so a given seed yields the same boxes; as
        // function arguments their order would be unspecified.
        Vec3 turn{random.range(0.0f, 360.0f), random.range(0.0f, 360.0f), random.range(0.0f, 360.0f)};
        scene.instantiate(boxTemplate, at, Quat::euler(turn), &transform());
    }
    for (int i = 0; i < counters; ++i) scene.instantiate(counterTemplate, &transform());
}

HH_SCRIPT(House40Spawner) {
    t.field("boxes", &House40Spawner::boxes);
    t.field("counters", &House40Spawner::counters);
    t.field("dropMin", &House40Spawner::dropMin);
    t.field("dropMax", &House40Spawner::dropMax);
    t.resource("boxTemplate", &House40Spawner::boxTemplate);
    t.resource("counterTemplate", &House40Spawner::counterTemplate);
}

}  // namespace hh::house40
