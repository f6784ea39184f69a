// Trigger enter and exit, contact begin, and what removal reports.
#include "PhysicsFixture.h"

namespace hh::test {
namespace {

// A copy of one event with the number of the step that reported it. The world's own list covers
// only the latest step, so anything compared across steps has to be copied out.
struct Recorded {
    PhysicsEvent::Type type;
    BodyId a, b;
    uint64_t userA, userB;
    int step;
};

// Gathers events over a whole test: `seen` keeps them in the order reported and `steps` counts
// ticks, so the first tick's events carry step 1.
struct Events : PhysicsFixture {
    std::vector<Recorded> seen;
    int steps = 0;

    // Tests that read `seen` must advance the world through here; a direct `world->step` leaves
    // its events unrecorded.
    void tick() {
        world->step(kStep);
        ++steps;
        for (const PhysicsEvent& e : world->events())
            seen.push_back({e.type, e.a, e.b, e.userA, e.userB, steps});
    }
    int count(PhysicsEvent::Type type) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const Recorded& r : seen) n += r.type == type;
        return n;
    }
};

// Each kind is driven differently below: placed anew before every step, given a velocity once, or
// moved as a controller.
enum class Mover { Kinematic, Dynamic, Controller };

class TriggerCrossing : public Events, public ::testing::WithParamInterface<Mover> {};

// Each kind of non-static body crosses a trigger zone once, along x.
TEST_P(TriggerCrossing, EntersAndLeavesOnceWithBothBodies) {
    BodyId zone = box({0, 1, 0}, {2, 2, 2}, BodyKind::Static, true, 100);
    BodyId mover;
    switch (GetParam()) {
        case Mover::Kinematic:
            mover = box({-3, 1, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic, false, 200);
            break;
        case Mover::Dynamic: {
            BodyDesc d;
            d.shapes = {ShapeDesc::sphere(0.25f)};
            d.kind = BodyKind::Dynamic;
            // With gravity on, the sphere would drop below the zone, whose underside is at y = 0,
            // before it got there: the 1.75 m to first touch take almost 0.6 s.
            d.useGravity = false;
            d.position = {-3, 1, 0};
            d.userValue = 200;
            mover = world->createBody(d);
            world->setLinearVelocity(mover, {3, 0, 0});
            break;
        }
        case Mover::Controller: {
            ControllerDesc d;
            d.radius = 0.3f;
            d.height = 1.0f;
            d.position = {-3, 1, 0};
            d.userValue = 200;
            mover = world->createController(d);
            break;
        }
    }
    // All three movers cover 0.06 m a step, which is 3 m/s, so 100 steps take them from x = -3 to
    // x = 3, clear of the zone (x from -1 to 1) at both ends.
    for (int i = 0; i < 100; ++i) {
        if (GetParam() == Mover::Kinematic) world->setPosition(mover, {-3 + 0.06f * float(i + 1), 1, 0});
        if (GetParam() == Mover::Controller) world->move(mover, {0.06f, 0, 0}, kStep);
        tick();
    }
    // Exactly two events means that staying inside repeats nothing. It is an ASSERT because the
    // lines below index into `seen`.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, PhysicsEvent::TriggerEnter);
    EXPECT_EQ(seen[1].type, PhysicsEvent::TriggerExit);
    for (const Recorded& r : seen) {
        // For triggers the order is fixed, whichever way the mover is driven: `a` is the zone and
        // `b` the body that entered.
        EXPECT_EQ(r.a, zone);
        EXPECT_EQ(r.b, mover);
        EXPECT_EQ(r.userA, 100u);
        EXPECT_EQ(r.userB, 200u);
    }
    // Crossing 2 + 0.5 m of overlap at 3 m/s takes about 0.8 s, not one step.
    EXPECT_GT(seen[1].step - seen[0].step, 30);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriggerCrossing,
                         ::testing::Values(Mover::Kinematic, Mover::Dynamic, Mover::Controller));

TEST_F(Events, BoundingBoxesThatOverlapAreNoContact) {
    BodyDesc zone;
    zone.shapes = {ShapeDesc::sphere(1)};
    zone.trigger = true;
    world->createBody(zone);
    // In the corner of the zone's box but outside its sphere.
    BodyId near = box({0.9f, 0.9f, 0}, {0.3f, 0.3f, 0.3f}, BodyKind::Kinematic);
    // The box's nearest edge passes through (0.75, 0.75), about 1.06 from the centre of a sphere
    // of radius 1, though each coordinate alone is within 1. Moved to 0.5, that edge is at (0.35,
    // 0.35), about 0.49 away and well inside.
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_TRUE(seen.empty());
    world->setPosition(near, {0.5f, 0.5f, 0});
    tick();
    EXPECT_EQ(count(PhysicsEvent::TriggerEnter), 1);
}

TEST_F(Events, StaticBodiesAndOtherTriggersDoNotEnter) {
    box({0, 0, 0}, {2, 2, 2}, BodyKind::Static, true);
    box({0.5f, 0, 0}, {1, 1, 1});                             // a wall through the zone
    box({0, 0.5f, 0}, {1, 1, 1}, BodyKind::Kinematic, true);  // another zone
    // All three boxes overlap one another, so each pairing of zone with wall and zone with zone is
    // tried, over several steps.
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_TRUE(seen.empty());
}

TEST_F(Events, RemovingABodyInsideATriggerReportsItsExit) {
    BodyId zone = box({0, 0, 0}, {2, 2, 2}, BodyKind::Static, true, 1);
    BodyId inside = box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic, false, 2);
    tick();
    ASSERT_EQ(count(PhysicsEvent::TriggerEnter), 1);
    // The removal happens between steps, and its exit arrives with the events of the next one. The
    // recorded id is only compared afterwards, not used to look the body up.
    world->removeBody(inside);
    tick();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].type, PhysicsEvent::TriggerExit);
    EXPECT_EQ(seen[1].a, zone);
    EXPECT_EQ(seen[1].b, inside);
    EXPECT_EQ(seen[1].userB, 2u) << "the user value outlives the body";
    // The exit must not be repeated on later steps.
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(seen.size(), 2u);

    // Disabling does the same, and enabling enters again.
    BodyId other = box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic, false, 3);
    // `seen` still holds the first enter and exit, so this body's three events land at indices 2
    // to 4.
    tick();
    world->setEnabled(other, false);
    tick();
    world->setEnabled(other, true);
    tick();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[2].type, PhysicsEvent::TriggerEnter);
    EXPECT_EQ(seen[3].type, PhysicsEvent::TriggerExit);
    EXPECT_EQ(seen[4].type, PhysicsEvent::TriggerEnter);
}

TEST_F(Events, SwitchingKindOrHeightInsideATriggerIsNoExit) {
    box({0, 1, 0}, {3, 3, 3}, BodyKind::Static, true);
    BodyId crate = box({0, 1, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
    ControllerDesc d;
    d.position = {0.8f, 0.5f, 0};
    d.radius = 0.3f;
    d.height = 1.6f;
    BodyId player = world->createController(d);
    tick();
    // Both bodies must be inside before anything is switched, or the absence of exits would prove
    // nothing.
    ASSERT_EQ(count(PhysicsEvent::TriggerEnter), 2);
    world->setKind(crate, BodyKind::Dynamic);
    world->setUseGravity(crate, false);
    // 0.6 is twice the radius, the shortest the capsule can be, so this is the largest shrink
    // possible.
    world->setControllerHeight(player, 0.6f);
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(count(PhysicsEvent::TriggerExit), 0);
}

TEST_F(Events, ContactBeginsOncePerPairHoweverManyPointsTouch) {
    BodyId ground = floor();
    BodyId crate = box({0, 1, 0}, {1, 0.5f, 1}, BodyKind::Dynamic, false, 9);
    // The crate starts with its underside 0.75 above the floor; two seconds let it fall and come
    // to rest on its whole face.
    for (int i = 0; i < 100; ++i) tick();
    ASSERT_EQ(count(PhysicsEvent::ContactBegin), 1);
    const Recorded& r = seen[0];
    // Unlike trigger events, a contact may name its two bodies in either order.
    EXPECT_TRUE((r.a == ground && r.b == crate) || (r.a == crate && r.b == ground));
    EXPECT_EQ(count(PhysicsEvent::ContactEnd), 0) << "a resting box stays in contact, asleep or not";
    // Three steps are too short for the crate to fall back from here, so the touch ends without
    // another beginning.
    world->setPosition(crate, {0, 3, 0});
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(count(PhysicsEvent::ContactEnd), 1);
}

// A touch is reported when either body reports contacts; turned on later, a
// body's touches begin then.
TEST_F(Events, ContactsComeOnlyOfBodiesThatReportThem) {
    struct Case {
        bool floorReports, crateReports, turnedOnLater;
        int begins;
    };
    for (const Case c : {Case{true, true, false, 1}, Case{false, true, false, 1}, Case{true, false, false, 1},
                         Case{false, false, false, 0}, Case{false, false, true, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.floorReports << c.crateReports << c.turnedOnLater);
        // Each case gets a fresh world and an empty record, so no body or count carries over from
        // the case before.
        world = createBulletPhysicsWorld();
        seen.clear();
        BodyDesc d;
        d.shapes = {ShapeDesc::box({40, 1, 40})};
        d.position = {0, -0.5f, 0};
        d.reportsContacts = c.floorReports;
        world->createBody(d);
        // The floor's descriptor is reused for the crate, so any field not set again here keeps
        // the floor's value.
        d.shapes = {ShapeDesc::box({0.5f, 0.5f, 0.5f})};
        d.position = {0, 0.5f, 0};
        d.kind = BodyKind::Dynamic;
        d.reportsContacts = c.crateReports;
        BodyId crate = world->createBody(d);
        for (int i = 0; i < 100; ++i) tick();
        if (c.turnedOnLater) {
            EXPECT_EQ(count(PhysicsEvent::ContactBegin), 0);
            // The crate has been resting unreported, and nothing moves it now: the begin expected
            // is for a touch that already exists.
            world->setReportsContacts(crate, true);
            for (int i = 0; i < 3; ++i) tick();
        }
        EXPECT_EQ(count(PhysicsEvent::ContactBegin), c.begins);
        EXPECT_EQ(count(PhysicsEvent::ContactEnd), 0);
    }
}

TEST_F(Events, EventsArePerStepAndScriptsMayChangeTheWorldBetweenSteps) {
    box({0, 0, 0}, {2, 2, 2}, BodyKind::Static, true);
    box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
    world->step(kStep);
    ASSERT_EQ(world->events().size(), 1u);
    // As a trigger handler would: make and break bodies while holding the list.
    const auto& list = world->events();
    // `list` refers to the world's own events, so it has to survive a body being made here, and
    // its entry is read before the next step replaces the contents.
    BodyId made = box({0.2f, 0, 0}, {0.2f, 0.2f, 0.2f}, BodyKind::Kinematic);
    world->removeBody(list[0].b);
    world->step(kStep);
    bool madeEntered = false, oldLeft = false;
    for (const PhysicsEvent& e : world->events()) {
        madeEntered |= e.type == PhysicsEvent::TriggerEnter && e.b == made;
        oldLeft |= e.type == PhysicsEvent::TriggerExit;
    }
    EXPECT_TRUE(madeEntered);
    EXPECT_TRUE(oldLeft);
    // The new box is still inside the zone, but with no change to report the list is empty again.
    world->step(kStep);
    EXPECT_TRUE(world->events().empty());
}

// The bodies of one object (a capsule with a trigger box round it, a crate
// whose value a floor shares) carry its value and never meet; telling a body
// it belongs to something else lets it meet them again.
TEST_F(Events, BodiesSharingAUserValueNeverMeet) {
    box({0, 1, 0}, {2, 2, 2}, BodyKind::Kinematic, true, 5);
    BodyId own = box({0, 1, 0}, {0.5f, 1.8f, 0.5f}, BodyKind::Kinematic, false, 5);
    box({0, -0.5f, 0}, {40, 1, 40}, BodyKind::Static, false, 8);
    BodyId crate = box({3, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Dynamic, false, 8);
    // Half a second of free fall takes the crate from y = 0.5 to about -0.7; on a solid floor it
    // would rest at 0.25.
    for (int i = 0; i < 25; ++i) tick();
    EXPECT_TRUE(seen.empty()) << "an object's own trigger and body, or floor and crate, met";
    EXPECT_LT(world->position(crate).y, 0.0f) << "a crate that shares the floor's value falls through it";

    world->setUserValue(own, 6);
    tick();
    ASSERT_EQ(count(PhysicsEvent::TriggerEnter), 1);
    // 5 + 6, whichever side each value is on.
    EXPECT_EQ(seen[0].userA + seen[0].userB, 11u);
}

}  // namespace
}  // namespace hh::test
