// The capsule controller against steps, walls, slopes, ceilings and boxes.
#include "PhysicsFixture.h"

namespace hh::test {
namespace {

struct StepCase {
    const char* name;
    float stepHeight;
    bool climbs;
};

class ControllerStep : public PhysicsFixture, public ::testing::WithParamInterface<StepCase> {};

// A step across the path from z = 2 up to a wall whose face is at z = 5.
TEST_P(ControllerStep, ClimbsLowStepsAndStopsAtWalls) {
    const StepCase& c = GetParam();
    floor();
    box({0, c.stepHeight * 0.5f, 3.5f}, {6, c.stepHeight, 3});
    box({0, 1.5f, 5.25f}, {6, 3, 0.5f});
    BodyId player = controller({0, 0.5f, 0});  // dropped from a little height

    walk(player, {0, 0, 2}, 4.0f);

    Vec3 p = world->position(player);
    EXPECT_TRUE(world->isGrounded(player));
    if (c.climbs) {
        EXPECT_NEAR(p.y, c.stepHeight, 0.05f);
        EXPECT_NEAR(p.z, 5 - 0.4f, 0.06f) << "stopped by the wall, not inside it";
        EXPECT_TRUE(world->collisionFlags(player) & CollisionSides);
    } else {
        EXPECT_NEAR(p.y, 0, 0.05f);
        EXPECT_LT(p.z, 2 - 0.3f) << "a step above the step offset blocks like a wall";
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, ControllerStep,
                         ::testing::Values(StepCase{"kerb", 0.2f, true}, StepCase{"low", 0.28f, true},
                                           StepCase{"tooHigh", 0.45f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
    float degrees;
    bool climbs;
};

class ControllerSlope : public PhysicsFixture, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ControllerSlope, ClimbsOnlyWalkableSlopes) {
    const float a = GetParam().degrees * kDegToRad;
    floor();
    // A 10 m ramp rising towards +z from z = 2, its low edge sunk into the floor.
    BodyDesc ramp;
    ramp.shapes = {ShapeDesc::box({6, 0.2f, 10})};
    ramp.rotation = Quat::angleAxis(-GetParam().degrees, Vec3::right());
    ramp.position = {0, 5 * std::sin(a) - 0.1f * std::cos(a) - 0.05f, 2 + 5 * std::cos(a)};
    ASSERT_TRUE(world->createBody(ramp).valid());
    BodyId player = controller({0, 0, 0});

    walk(player, {0, 0, 2}, 4.0f);

    float y = world->position(player).y;
    if (GetParam().climbs)
        EXPECT_GT(y, 1.5f);
    else
        EXPECT_LT(y, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Angles, ControllerSlope,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{40, true}, SlopeCase{55, false},
                                           SlopeCase{70, false}));

TEST_F(ControllerStep, SlidesAlongAWallItWalksIntoAtAnAngle) {
    floor();
    box({0, 1.5f, 2.25f}, {20, 3, 0.5f});
    BodyId player = controller({0, 0, 0});
    walk(player, {1, 0, 1}, 3.0f);  // 45 degrees into the wall
    Vec3 p = world->position(player);
    EXPECT_NEAR(p.z, 2 - 0.4f, 0.06f);
    EXPECT_GT(p.x, 2.0f) << "the part of the move along the wall is kept";
}

TEST_F(ControllerStep, LandsOnTheFloorFromAFallAndStaysThere) {
    floor();
    BodyId player = controller({0, 6, 0});
    walk(player, {0, 0, 0}, 3.0f);
    EXPECT_NEAR(world->position(player).y, 0, 0.05f);
    EXPECT_TRUE(world->isGrounded(player));
    EXPECT_EQ(world->collisionFlags(player), uint32_t(CollisionBelow));
    // A fast fall that would cross a thin floor within one step.
    world->move(player, {0, -5, 0}, kStep);
    EXPECT_NEAR(world->position(player).y, 0, 0.05f);
}

struct HeightCase {
    const char* name;
    bool ceiling;
    bool stands;
};

class ControllerHeight : public PhysicsFixture, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ControllerHeight, CrouchesAndStandsWhereThereIsRoom) {
    floor();
    if (GetParam().ceiling) box({0, 1.4f + 0.5f, 0}, {4, 1, 4});  // underside at 1.4
    BodyId player = controller({0, 0, 0}, 0.5f, 1.0f);
    walk(player, {0, 0, 0}, 0.5f);

    // Crouch first from full height where possible, then stand.
    if (!GetParam().ceiling) {
        ASSERT_TRUE(world->setControllerHeight(player, 1.8f));
        walk(player, {0, 0, 0}, 0.5f);
        float standing = world->position(player).y;
        EXPECT_TRUE(world->setControllerHeight(player, 0.2f));
        EXPECT_FLOAT_EQ(world->controllerHeight(player), 1.0f) << "clamped to twice the radius";
        EXPECT_FLOAT_EQ(world->position(player).y, standing) << "the centre stays";
        walk(player, {0, 0, 0}, 0.5f);
        EXPECT_NEAR(world->position(player).y, standing - 0.4f, 0.01f) << "and the short capsule drops";
        EXPECT_TRUE(world->isGrounded(player));
    }

    float crouched = world->position(player).y;
    bool stood = world->setControllerHeight(player, 1.8f);
    EXPECT_EQ(stood, GetParam().stands);
    EXPECT_FLOAT_EQ(world->controllerHeight(player), GetParam().stands ? 1.8f : 1.0f);
    walk(player, {0, 0, 1}, 0.5f);
    EXPECT_TRUE(world->isGrounded(player)) << "the capsule works after the swap";
    EXPECT_NEAR(world->position(player).y, crouched + (GetParam().stands ? 0.4f : 0.0f), 0.02f)
        << "out of the floor it grew into";
    // Rays see the capsule at its current height.
    Vec3 p = world->position(player);
    auto hit = world->raycast({p.x, 1.2f, p.z - 3}, Vec3::forward(), 6);
    EXPECT_EQ(hit.has_value(), GetParam().stands);
}

INSTANTIATE_TEST_SUITE_P(Room, ControllerHeight,
                         ::testing::Values(HeightCase{"open", false, true},
                                           HeightCase{"lowCeiling", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PushCase {
    const char* name;
    float pushFactor;
    bool moves;
};

class ControllerPush : public PhysicsFixture, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ControllerPush, ReportsHitsAndPushesDynamicBoxes) {
    floor();
    BodyId crate = box({0, 0.25f, 1.5f}, {0.5f, 0.5f, 0.5f}, BodyKind::Dynamic, false, 42);
    world->setMass(crate, 0.5f);
    ControllerDesc d;
    d.radius = 0.4f;
    d.height = 1.8f;
    d.center = {0, 0.9f, 0};
    d.position = {0, 0.02f, 0};
    d.pushFactor = GetParam().pushFactor;
    BodyId player = world->createController(d);
    run(0.5f);  // the crate settles

    bool hitCrate = false;
    float vy = 0;
    for (int i = 0; i < 50; ++i) {
        vy = world->isGrounded(player) ? -2.0f : vy - 9.81f * kStep;
        Vec3 wanted = Vec3{0, vy, 3} * kStep;
        world->move(player, wanted, kStep);
        for (const ControllerContact& h : world->controllerHits(player)) {
            if (h.body != crate) continue;
            hitCrate = true;
            EXPECT_EQ(h.userValue, 42u);
            EXPECT_LT(h.normal.z, -0.5f) << "the normal faces the controller";
            EXPECT_NEAR(distance(h.moveDirection, wanted.normalized()), 0, 1e-5f);
            EXPECT_NEAR(h.moveLength, wanted.length(), 1e-5f);
        }
        world->step(kStep);
    }
    EXPECT_TRUE(hitCrate);
    float moved = world->position(crate).z - 1.5f;
    if (GetParam().moves)
        EXPECT_GT(moved, 0.5f);
    else
        EXPECT_LT(moved, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Factors, ControllerPush,
                         ::testing::Values(PushCase{"pushes", 0.1f, true},
                                           PushCase{"leftToHandler", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FlagCase {
    const char* name;
    Vec3 feet;
    Vec3 move;
    uint32_t flags;
};

class ControllerFlags : public PhysicsFixture, public ::testing::WithParamInterface<FlagCase> {};

// A room with a wall face at z = 1 and a ceiling whose underside is at 2.5
// over x < 0; each case settles the capsule on the floor first (unless it
// starts in the air) and then makes one move.
TEST_P(ControllerFlags, OneMoveReportsWhatItTouched) {
    const FlagCase& c = GetParam();
    floor();
    box({0, 1.5f, 1.25f}, {20, 3, 0.5f});
    box({-5, 3, -5}, {10, 1, 10});
    BodyId player = controller(c.feet);
    if (c.feet.y < 0.1f) walk(player, {0, 0, 0}, 0.3f);
    EXPECT_EQ(world->move(player, c.move, kStep), c.flags);
    EXPECT_EQ(world->collisionFlags(player), c.flags);
    EXPECT_EQ(world->isGrounded(player), (c.flags & CollisionBelow) != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerFlags,
    ::testing::Values(FlagCase{"standing", {3, 0, -3}, {0, -0.04f, 0}, CollisionBelow},
                      FlagCase{
                          "intoTheWall", {3, 0, 0.5f}, {0, -0.04f, 0.2f}, CollisionBelow | CollisionSides},
                      FlagCase{"jumpIntoTheCeiling", {-3, 0, -3}, {0, 1.0f, 0}, CollisionAbove},
                      FlagCase{"inTheAir", {3, 5, -3}, {0.1f, -0.1f, 0}, CollisionNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Sweeps cannot see what the capsule already overlaps: a teleport into a
// wall or a door swinging into the player is resolved by the next move.
TEST_F(ControllerStep, GetsOutOfWhatItOverlapsOnTheNextMove) {
    floor();
    box({0, 1.5f, 1.25f}, {6, 3, 0.5f});  // face at z = 1
    BodyId door = box({5, 1, 0}, {0.2f, 2, 2}, BodyKind::Kinematic);
    BodyId player = controller({0, 0, 0});
    walk(player, {0, 0, 0}, 0.2f);

    world->setPosition(player, {0, 0.02f, 0.8f});  // 0.2 into the wall
    world->move(player, {0, -0.04f, 0}, kStep);
    EXPECT_NEAR(world->position(player).z, 1 - 0.4f - 0.02f, 0.01f);
    EXPECT_TRUE(world->isGrounded(player));

    world->setPosition(player, {4.5f, 0.02f, 0});
    world->setPosition(door, {4.7f, 1, 0});  // the door's face now 0.2 into the capsule
    world->step(kStep);
    world->move(player, {0, -0.04f, 0}, kStep);
    EXPECT_NEAR(world->position(player).x, 4.6f - 0.4f - 0.02f, 0.01f);
}

TEST_F(ControllerStep, DisabledControllerNeitherMovesNorBlocks) {
    floor();
    BodyId player = controller({0, 0, 0});
    walk(player, {0, 0, 0}, 0.2f);
    Vec3 before = world->position(player);
    world->setEnabled(player, false);
    EXPECT_EQ(world->move(player, {1, 0, 0}, kStep), uint32_t(CollisionNone));
    EXPECT_EQ(world->position(player), before);
    EXPECT_FALSE(world->raycast({-3, 1, 0}, Vec3::right(), 6).has_value());
    // Teleport while disabled, as a respawn does, then carry on.
    world->setPosition(player, {5, 0.02f, 5});
    world->setEnabled(player, true);
    walk(player, {0, 0, 0}, 0.2f);
    EXPECT_NEAR(world->position(player).x, 5, 1e-4f);
    EXPECT_TRUE(world->isGrounded(player));
    EXPECT_NEAR(world->linearVelocity(player).y, 0, 0.5f);
}

TEST_F(ControllerStep, VelocityIsTheDistanceMadeOverDt) {
    floor();
    box({0, 1.5f, 1.0f}, {6, 3, 0.5f});
    BodyId player = controller({0, 0, 0});
    walk(player, {0, 0, 0}, 0.2f);
    world->move(player, {0.02f, 0, 0}, kStep);
    EXPECT_NEAR(world->linearVelocity(player).x, 1.0f, 1e-3f);
    walk(player, {0, 0, 3}, 1.0f);  // against the wall now
    world->move(player, {0, 0, 0.06f}, kStep);
    EXPECT_NEAR(world->linearVelocity(player).z, 0, 0.05f);
}

// A doorway 1.3 m wide and 2.1 m high in a wall at x = 0, walked through at
// an angle by the player's capsule (its wide skin keeps it 8 cm off the
// floor), pressed to the ground as the first-person script does: the step
// probe lifts the capsule's top against the lintel's edge, which must not stop
// the walk.
TEST_F(ControllerStep, WalksThroughALowDoorwayAtAnAngle) {
    floor();
    box({0, 1.4f, -1.55f}, {0.2f, 2.8f, 1.8f});  // wall south of the opening
    box({0, 1.4f, 2.55f}, {0.2f, 2.8f, 3.8f});   // and north of it
    box({0, 2.45f, 0}, {0.2f, 0.7f, 1.3f});      // the lintel, from 2.1 up
    BodyId player = controller({-0.9f, 0, 0.3f}, 0.4f, 1.8f, 0.08f);
    const Vec3 way = Vec3{0.97f, 0, -0.25f}.normalized() * 4.0f;
    for (int i = 0; i < 50; ++i) {
        world->move(player, Vec3{way.x, -10.0f, way.z} * kStep, kStep);
        world->step(kStep);
    }
    Vec3 p = world->position(player);
    EXPECT_GT(p.x, 0.8f) << "stopped at " << p.x << ", " << p.z;
    EXPECT_NEAR(p.y, 0.08f, 0.05f);
}
enum class Change { FloorDisabled, FloorRemoved, FloorLowered, CrateUnder, WallAcross };

class ControllerRepeat : public PhysicsFixture, public ::testing::WithParamInterface<Change> {};

// The same move from the same place, step after step (a player standing
// still, or walking into a wall), answers for what is there now.
TEST_P(ControllerRepeat, TheSameMoveSeesWhatChangedAroundIt) {
    BodyId ground = floor();
    BodyId c = controller({0, 0, 0});
    const bool across = GetParam() == Change::WallAcross;
    BodyId wall = box({0, 1, 1.2f}, {3, 2, 0.5f});  // face at z = 0.95
    const Vec3 move = across ? Vec3{0.04f, -0.04f, 0} : Vec3{0, -0.04f, 0};
    if (across) world->setPosition(c, {-1, 0.02f, 0.45f});
    for (int i = 0; i < 20; ++i) {
        world->move(c, move, kStep);
        world->step(kStep);
    }
    ASSERT_TRUE(world->isGrounded(c));
    const Vec3 before = world->position(c);
    switch (GetParam()) {
        case Change::FloorDisabled:
            world->setEnabled(ground, false);
            break;
        case Change::FloorRemoved:
            world->removeBody(ground);
            break;
        case Change::FloorLowered:
            world->setPosition(ground, {0, -1.5f, 0});
            break;
        case Change::CrateUnder: {
            // A crate slides into the capsule standing there.
            BodyId crate = box({-1.5f, 0.15f, 0}, {0.6f, 0.3f, 0.6f}, BodyKind::Dynamic);
            for (int i = 0; i < 25; ++i) {
                world->setLinearVelocity(crate, {3, 0, 0});
                world->move(c, move, kStep);
                world->step(kStep);
            }
            EXPECT_GT(world->position(c).x, before.x + 0.2f) << "pushed aside by the crate";
            return;
        }
        case Change::WallAcross:
            world->setPosition(wall, {0, 1, 5});
            break;
    }
    for (int i = 0; i < 10; ++i) {
        world->move(c, move, kStep);
        world->step(kStep);
    }
    if (across) {
        EXPECT_GT(world->position(c).x, before.x + 0.3f) << "walks on once the wall is gone";
    } else {
        EXPECT_FALSE(world->isGrounded(c));
        EXPECT_LT(world->position(c).y, before.y - 0.3f) << "falls";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ControllerRepeat,
                         ::testing::Values(Change::FloorDisabled, Change::FloorRemoved, Change::FloorLowered,
                                           Change::CrateUnder, Change::WallAcross));

}  // namespace
}  // namespace hh::test
