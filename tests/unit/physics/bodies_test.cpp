// Rigid bodies: forces, falling, resting, the kinematic switch, ids, and
// what a bad description is told.
#include "PhysicsFixture.h"

namespace hh::test {
namespace {

using Bodies = PhysicsFixture;

TEST_F(Bodies, SpherePushedByAForceFallsAndRestsOnTheFloor) {
    floor();
    BodyDesc d;
    d.shapes = {ShapeDesc::sphere(0.25f)};
    d.kind = BodyKind::Dynamic;
    d.position = {0, 2, 0};
    d.mass = 1;
    d.angularDrag = 2;  // rolling dies out
    BodyId ball = world->createBody(d);

    world->addForce(ball, {300, 0, 0});  // one step of 300 N on 1 kg: 6 m/s
    world->step(kStep);
    EXPECT_NEAR(world->linearVelocity(ball).x, 6.0f, 1e-3f);
    world->step(kStep);
    EXPECT_NEAR(world->linearVelocity(ball).x, 6.0f, 1e-3f) << "a force acts over one step only";

    // Long enough to fall from y = 2 and settle. The centre then lies one radius, 0.25 m, above
    // the floor's top at y = 0.
    run(6.0f);
    Vec3 p = world->position(ball);
    EXPECT_NEAR(p.y, 0.25f, 0.02f);
    EXPECT_GT(p.x, 1.0f);
    EXPECT_NEAR(world->linearVelocity(ball).y, 0, 0.05f);
}

// One row of the force table. The test runs once per row, and `name` becomes the suffix of the
// test's name.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float amount;
    float expectedSpeed;  // on a 2 kg body after one step
};

class Forces : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(Forces, ModesChangeVelocityAsDocumented) {
    BodyDesc d;
    d.shapes = {ShapeDesc::box({1, 1, 1})};
    d.kind = BodyKind::Dynamic;
    d.mass = 2;
    d.useGravity = false;
    BodyId b = world->createBody(d);
    world->addForce(b, {GetParam().amount, 0, 0}, GetParam().mode);
    // The first step applies the push. The second has to leave the speed alone, which shows that
    // nothing of the push is carried over, whatever its mode.
    world->step(kStep);
    EXPECT_NEAR(world->linearVelocity(b).x, GetParam().expectedSpeed, 1e-3f);
    world->step(kStep);
    EXPECT_NEAR(world->linearVelocity(b).x, GetParam().expectedSpeed, 1e-3f);
}

// With a 0.02 s step and 2 kg: a force gives 300 * 0.02 / 2 = 3 m/s, an acceleration skips the
// mass and gives 300 * 0.02 = 6, an impulse gives 6 / 2 = 3, and a velocity change is taken as it
// is, 6.
INSTANTIATE_TEST_SUITE_P(Modes, Forces,
                         ::testing::Values(ForceCase{"force", ForceMode::Force, 300, 3},
                                           ForceCase{"acceleration", ForceMode::Acceleration, 300, 6},
                                           ForceCase{"impulse", ForceMode::Impulse, 6, 3},
                                           ForceCase{"velocityChange", ForceMode::VelocityChange, 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, DragSlowsABodyDown) {
    BodyDesc d;
    d.shapes = {ShapeDesc::sphere(0.2f)};
    d.kind = BodyKind::Dynamic;
    d.useGravity = false;
    d.linearDrag = 1;
    BodyId b = world->createBody(d);
    world->setLinearVelocity(b, {1, 0, 0});
    run(1.0f);
    // Each of the 50 steps divides the speed by 1 + drag * step = 1.02, which leaves about 0.3715
    // m/s. The tolerance is tight enough to tell this from the continuous decay exp(-1), about
    // 0.3679.
    EXPECT_NEAR(world->linearVelocity(b).x, std::pow(1 / 1.02f, 50), 1e-3f);
}

// A body sleeps after half a second slower than 0.3 m/s (and 0.5 rad/s),
// and not while it is faster: a pile settles at once, a sliding crate keeps
// sliding.
TEST_F(Bodies, OnlyABodyThatHasBeenNearlyStillForHalfASecondSleeps) {
    // The four rows are: slow, too fast, slow but spinning too fast, and only spinning slowly. The
    // third shows that both limits must be met before a body may sleep.
    struct Case {
        Vec3 velocity, spin;
        bool asleepAfterAQuarter, asleepAfterASecond;
    };
    for (const Case c :
         {Case{{0.2f, 0, 0}, {}, false, true}, Case{{0.5f, 0, 0}, {}, false, false},
          Case{{0.2f, 0, 0}, {0, 0.8f, 0}, false, false}, Case{{}, {0, 0.3f, 0}, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.velocity.x << " m/s, " << c.spin.y << " rad/s");
        BodyDesc d;
        d.shapes = {ShapeDesc::box({0.5f, 0.5f, 0.5f})};
        d.kind = BodyKind::Dynamic;
        d.useGravity = false;
        // Without angular drag the 0.8 rad/s spin cannot decay below the sleeping limit during the
        // run.
        d.angularDrag = 0;
        BodyId b = world->createBody(d);
        world->setLinearVelocity(b, c.velocity);
        world->setAngularVelocity(b, c.spin);
        // 13 steps, 0.26 s in all, end before the half second is over. The 38 that follow bring
        // the total to 1.02 s, well past it.
        run(0.26f);
        EXPECT_EQ(world->isSleeping(b), c.asleepAfterAQuarter);
        run(0.76f);
        EXPECT_EQ(world->isSleeping(b), c.asleepAfterASecond);
        // A body that stays awake has to keep its speed as well, so being near the sleeping limit
        // must not brake it.
        if (!c.asleepAfterASecond) {
            EXPECT_NEAR(world->linearVelocity(b).x, c.velocity.x, 1e-4f);
        }
        // Every row creates its body at the same default position, so the last one has to go
        // before the next arrives or the two would overlap.
        world->removeBody(b);
    }
}

// A standing post, as the catch camera's body: kinematic it ignores forces;
// switched to dynamic and pushed at its top it falls over.
TEST_F(Bodies, KinematicPostSwitchedToDynamicFallsOver) {
    floor();
    BodyId post = box({0, 1.0f, 0}, {0.3f, 2, 0.3f}, BodyKind::Kinematic);
    world->addForce(post, {0, 0, 500});
    run(1.0f);
    // Compared exactly, since a kinematic body must not move at all under the force or under
    // gravity.
    EXPECT_EQ(world->position(post), (Vec3{0, 1.0f, 0}));

    ASSERT_TRUE(world->setKind(post, BodyKind::Dynamic));
    EXPECT_EQ(world->kind(post), BodyKind::Dynamic);
    // The push acts 0.9 m above the post's centre, so it tips the post about z as well as shoving
    // it along x.
    world->addForceAtPosition(post, {40, 0, 0}, {0, 1.9f, 0});
    run(3.0f);
    // The post's own up axis has y = 1 while it stands and about 0 when it lies flat. Lying down,
    // its centre is half its 0.3 m thickness above the floor.
    Vec3 up = world->rotation(post) * Vec3::up();
    EXPECT_LT(up.y, 0.3f) << "lies on its side";
    EXPECT_NEAR(world->position(post).y, 0.15f, 0.05f);

    // Back to kinematic: it stays where it fell, velocities gone.
    Vec3 fallen = world->position(post);
    ASSERT_TRUE(world->setKind(post, BodyKind::Kinematic));
    run(1.0f);
    EXPECT_EQ(world->position(post), fallen);
    EXPECT_EQ(world->linearVelocity(post), Vec3{});
}

TEST_F(Bodies, KinematicBodyInTheAirFallsOnceDynamicAndStaticBodiesNeverSwitch) {
    floor();
    BodyId crate = box({0, 3, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
    run(0.5f);
    EXPECT_FLOAT_EQ(world->position(crate).y, 3);
    world->setKind(crate, BodyKind::Dynamic);
    // The crate falls 2.75 m, which takes about 0.75 s, and the rest of the time lets it settle
    // with its centre half its height above the floor.
    run(2.0f);
    EXPECT_NEAR(world->position(crate).y, 0.25f, 0.02f);

    BodyId wall = box({5, 1, 0}, {1, 2, 1});
    // The refusal is reported by the return value and leaves the kind as it was.
    EXPECT_FALSE(world->setKind(wall, BodyKind::Dynamic));
    EXPECT_EQ(world->kind(wall), BodyKind::Static);
}

// The ways a support can go. Each is a different call on the world, and each has to wake whatever
// was resting on the support.
enum class Support { Removed, Disabled, Moved };

class SleepingCrate : public PhysicsFixture, public ::testing::WithParamInterface<Support> {};

// A crate asleep on a shelf falls when the shelf goes, whichever way it goes.
TEST_P(SleepingCrate, FallsWhenItsSupportGoes) {
    floor();
    BodyId shelf = box({0, 1, 0}, {2, 0.2f, 2});
    // The shelf's top is at y = 1.1, so a 0.5 m crate centred at 1.35 starts in contact with it
    // and only has to settle.
    BodyId crate = box({0, 1.35f, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Dynamic);
    run(4.0f);
    // Asserted, not just expected: a crate still awake would fall anyway, and the test would say
    // nothing about waking.
    ASSERT_TRUE(world->isSleeping(crate));
    ASSERT_NEAR(world->position(crate).y, 1.35f, 0.02f);
    switch (GetParam()) {
        case Support::Removed:
            world->removeBody(shelf);
            break;
        case Support::Disabled:
            world->setEnabled(shelf, false);
            break;
        case Support::Moved:
            // The shelf then spans x = 4 to 6, well clear of the crate at x = 0.
            world->setPosition(shelf, {5, 1, 0});
            break;
    }
    run(1.5f);
    EXPECT_NEAR(world->position(crate).y, 0.25f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Ways, SleepingCrate,
                         ::testing::Values(Support::Removed, Support::Disabled, Support::Moved));

// A crate spinning beside resting ones, close but not touching them, lets
// them sleep; run into one of them, it moves it.
TEST_F(Bodies, CratesNearAMovingOneSleepUntilItTouchesThem) {
    floor();
    BodyId spinner = box({0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Dynamic);
    // A spinning 0.5 m crate reaches 0.354 m from its centre: these stand
    // 6 cm clear of it, their boxes overlapping its own.
    BodyId right = box({0.665f, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Dynamic);
    BodyId left = box({-0.665f, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Dynamic);
    // All three crates start at rest on the floor, and one second is enough for the outer two to
    // fall asleep before the middle one moves.
    run(1.0f);
    ASSERT_TRUE(world->isSleeping(right));
    ASSERT_TRUE(world->isSleeping(left));
    const Vec3 rightAt = world->position(right);
    for (int i = 0; i < 75; ++i) {
        // Set anew before every step, or friction with the floor would slow the spin. Over 75
        // steps of 3 rad/s the crate turns 4.5 rad, more than a quarter turn, so its corners sweep
        // past both neighbours.
        world->setAngularVelocity(spinner, {0, 3, 0});
        world->step(kStep);
    }
    EXPECT_FALSE(world->isSleeping(spinner));
    EXPECT_TRUE(world->isSleeping(right));
    EXPECT_TRUE(world->isSleeping(left));
    // Compared exactly, as a sleeping neighbour must not be nudged even slightly.
    EXPECT_EQ(world->position(right), rightAt);

    // Now the crate slides towards +x without spinning: half a second at 1.5 m/s is up to 0.75 m.
    // The gap is at most 0.165 m, which leaves ample travel to push the right crate more than 0.2
    // m.
    for (int i = 0; i < 25; ++i) {
        world->setAngularVelocity(spinner, {});
        world->setLinearVelocity(spinner, {1.5f, 0, 0});
        world->step(kStep);
    }
    EXPECT_GT(world->position(right).x, rightAt.x + 0.2f) << "pushed along";
    EXPECT_TRUE(world->isSleeping(left)) << "left behind, untouched";
}

TEST_F(Bodies, RemovedIdsNeverNameANewBody) {
    BodyId first = box({0, 0, 0}, {1, 1, 1}, BodyKind::Static, false, 1);
    world->removeBody(first);
    BodyId second = box({3, 0, 0}, {1, 1, 1}, BodyKind::Static, false, 2);
    // Both ids share an index, so the index alone cannot tell them apart. The calls below have to
    // notice that `first` is stale.
    EXPECT_EQ(second.index, first.index) << "the slot is reused";
    EXPECT_FALSE(world->contains(first));
    // Reading through a stale id gives zero values, not those of the body now in the slot (user
    // value 2, x = 3).
    EXPECT_EQ(world->userValue(first), 0u);
    EXPECT_EQ(world->position(first), Vec3{});
    world->setPosition(first, {9, 9, 9});  // ignored, does not move the new body
    EXPECT_EQ(world->position(second), (Vec3{3, 0, 0}));
    // Removing an id a second time must do nothing, or it would take the new body out of the
    // reused slot.
    world->removeBody(first);
    EXPECT_TRUE(world->contains(second));
    EXPECT_EQ(world->userValue(second), 2u);
}

TEST_F(Bodies, DisabledBodyLeavesTheWorldAndComesBackAsItWas) {
    floor();
    BodyDesc d;
    d.shapes = {ShapeDesc::box({1, 1, 1})};
    d.kind = BodyKind::Dynamic;
    d.position = {0, 0.5f, 3};
    d.mass = 7;
    BodyId crate = world->createBody(d);
    run(0.2f);
    world->setEnabled(crate, false);
    // The ray runs at the height of the crate's centre and would meet its near face at about z =
    // 2.5. Nothing else stands in its way, so a miss shows that the crate is out of queries.
    EXPECT_FALSE(world->raycast({0, 0.5f, 0}, Vec3::forward(), 10).has_value());
    run(1.0f);
    world->setEnabled(crate, true);
    EXPECT_TRUE(world->isEnabled(crate));
    EXPECT_FLOAT_EQ(world->mass(crate), 7);
    EXPECT_EQ(world->kind(crate), BodyKind::Dynamic);
    // No step runs between enabling the crate and this ray, so the crate has to be back in queries
    // at once.
    auto hit = world->raycast({0, 0.5f, 0}, Vec3::forward(), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, crate);
}

TEST_F(Bodies, CompoundBodyCollidesWithEveryPart) {
    // A door frame: two posts and a lintel on one body.
    BodyDesc d;
    d.shapes = {ShapeDesc::box({0.2f, 2, 0.2f}, {-0.6f, 1, 0}), ShapeDesc::box({0.2f, 2, 0.2f}, {0.6f, 1, 0}),
                ShapeDesc::box({1.4f, 0.2f, 0.2f}, {0, 2.1f, 0})};
    d.position = {0, 0, 5};
    BodyId frame = world->createBody(d);
    for (float x : {-0.6f, 0.6f}) {
        auto hit = world->raycast({x, 1, 0}, Vec3::forward());
        ASSERT_TRUE(hit) << x;
        EXPECT_EQ(hit->body, frame);
        // The posts are centred at z = 5 and are 0.2 m deep, so their near faces are 4.9 m from
        // the ray's start.
        EXPECT_NEAR(hit->distance, 4.9f, 1e-3f);
    }
    // The posts leave x = -0.5 to 0.5 open and the lintel starts at y = 2. A single hull or
    // bounding box around the three parts would stop this ray.
    EXPECT_FALSE(world->raycast({0, 1, 0}, Vec3::forward()).has_value()) << "the doorway is open";
}

// A description that has to be refused, with a fragment that the error message must contain.
struct BadCase {
    const char* name;
    BodyDesc desc;
    const char* mentions;
};

BodyDesc withShape(ShapeDesc s, BodyKind kind = BodyKind::Static) {
    BodyDesc d;
    d.shapes = {std::move(s)};
    d.kind = kind;
    return d;
}

// Each case spoils one thing in a description, so the refusal can be traced to that field.
std::vector<BadCase> badCases() {
    std::vector<BadCase> cases;
    cases.push_back({"noShape", BodyDesc{}, "at least one shape"});
    cases.push_back({"flatBox", withShape(ShapeDesc::box({1, 0, 1})), "shape 0: box size"});
    cases.push_back({"negativeRadius", withShape(ShapeDesc::sphere(-1)), "sphere radius"});
    // The mesh itself is well formed here; what is wrong is the dynamic kind.
    cases.push_back(
        {"dynamicMesh",
         withShape(ShapeDesc::mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}), BodyKind::Dynamic),
         "needs a static body"});
    // Three vertices allow the indices 0 to 2. The message gives the place in the index list (2)
    // and then the value found there (3).
    cases.push_back({"meshIndexPastEnd",
                     withShape(ShapeDesc::mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3})),
                     "mesh index 2 is 3"});
    BodyDesc massless = withShape(ShapeDesc::sphere(1), BodyKind::Dynamic);
    massless.mass = 0;
    cases.push_back({"zeroMass", massless, "mass"});
    BodyDesc lost = withShape(ShapeDesc::sphere(1));
    // NaN makes every ordered comparison false, so a plain range check written as "too small or
    // too large" would let it pass.
    lost.position = {0, std::nanf(""), 0};
    cases.push_back({"nanPosition", lost, "position"});
    BodyDesc layered = withShape(ShapeDesc::sphere(1));
    layered.layer = 40;
    cases.push_back({"layer", layered, "layer"});
    return cases;
}

class BadDescriptions : public PhysicsFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadDescriptions, AreRefusedWithTheFieldNamed) {
    std::string error;
    BodyId id = world->createBody(GetParam().desc, &error);
    EXPECT_FALSE(id.valid());
    // Only a fragment is looked for, so the wording around it may change as long as the field is
    // still named.
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
    EXPECT_FALSE(world->createBody(GetParam().desc).valid()) << "no error sink needed";
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadDescriptions, ::testing::ValuesIn(badCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, BadControllerIsRefused) {
    ControllerDesc d;
    d.skinWidth = 0.6f;  // not below the radius
    std::string error;
    EXPECT_FALSE(world->createController(d, &error).valid());
    EXPECT_NE(error.find("skin width"), std::string::npos) << error;
}

// Two worlds built alike and driven alike end alike, to the bit.
TEST_F(Bodies, IdenticalRunsGiveIdenticalPositions) {
    // Builds a world of its own on each call and ignores the fixture's, so the second run cannot
    // inherit ids, contacts or cached state from the first.
    auto runOnce = [](std::vector<Vec3>& out) {
        auto w = createBulletPhysicsWorld();
        BodyDesc ground;
        ground.shapes = {ShapeDesc::box({20, 1, 20})};
        ground.position = {0, -0.5f, 0};
        w->createBody(ground);
        std::vector<BodyId> ids;
        for (int i = 0; i < 12; ++i) {
            BodyDesc d;
            d.shapes = {i % 2 ? ShapeDesc::sphere(0.3f) : ShapeDesc::box({0.5f, 0.5f, 0.5f})};
            d.kind = BodyKind::Dynamic;
            // The bodies form a loose column, from y = 0.6 up to 6.65. The small offsets and the
            // tilts make them topple into many uneven contacts, where a tiny difference between
            // the runs would grow.
            d.position = {0.1f * float(i % 3), 0.6f + 0.55f * float(i), 0.05f * float(i % 4)};
            d.rotation = Quat::euler({float(i) * 7, float(i) * 13, 0});
            ids.push_back(w->createBody(d));
        }
        ControllerDesc c;
        c.radius = 0.4f;
        c.height = 1.8f;
        c.center = {0, 0.9f, 0};
        c.position = {-4, 0.02f, 0};
        BodyId player = w->createController(c);
        ids.push_back(player);
        for (int i = 0; i < 200; ++i) {
            // Asks for 0.05 m towards +x on each of 200 steps, 10 m in all from x = -4, which
            // sends the controller into the pile.
            w->move(player, Vec3{0.05f, -0.04f, 0}, kStep);
            // A single push in mid-run, on the sphere made for i = 3, so that forces are covered
            // by the comparison too.
            if (i == 20) w->addForce(ids[3], {50, 0, 0});
            w->step(kStep);
        }
        for (BodyId id : ids) out.push_back(w->position(id));
    };
    std::vector<Vec3> a, b;
    runOnce(a);
    runOnce(b);
    // Asserted first because the loop below indexes both lists by the length of `a`.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "body " << i;
}

}  // namespace
}  // namespace hh::test
