// Agents of the crowd: walking to a destination, the stop flag, paths,
// warping, facing, and destinations off the mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "NavFixtures.h"
#include "platform/nav/detour/DetourNavWorld.h"

namespace hh {
namespace {

using namespace navtest;

// Each test gets a fresh world with no mesh in it. A world without a mesh refuses agents, so
// bake() has to come before add().
class Agents : public testing::Test {
  protected:
    // ASSERT_TRUE leaves only this helper when it fails, not the calling test, which then runs on
    // without the new mesh.
    void bake(const NavBakeInput& in) {
        NavBakeResult r = world->bake(in);
        ASSERT_TRUE(r.ok) << r.error;
    }
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. After a refusal
    // the test goes on with whatever id the result holds.
    NavAgentId add(Vec3 at, float speed = 3.5f) {
        NavAgentParams p;
        p.position = at;
        p.speed = speed;
        NavAddResult r = world->addAgent(p);
        EXPECT_TRUE(r.ok()) << r.error;
        return r.id;
    }
    // Dereferences the result unchecked, so the id must belong to a living agent. The test of
    // stale ids asks the world directly instead.
    NavAgentState state(NavAgentId id) const { return *world->agentState(id); }
    // Walks until the agent stands within `near` of `goal` (flat) on its
    // floor, or the time is up.
    bool walkTo(NavAgentId id, Vec3 goal, float seconds, float near = 0.3f) {
        // The height counts because storeys share flat positions: {8, 3, 8} and {8, 0, 8} are 0 m
        // apart when measured flat.
        auto there = [&] {
            Vec3 p = positionOf(*world, id);
            return flatDistance(p, goal) < near && std::abs(p.y - goal.y) < 0.3f;
        };
        stepUntil(*world, seconds, there);
        // Asked once more because stepUntil gives back the time taken, which does not tell an
        // arrival from a timeout.
        return there();
    }

    std::unique_ptr<NavWorld> world = createDetourNavWorld();
};

TEST_F(Agents, FindTheirWayRoundAWallThroughTheGap) {
    bake(walledRoom());
    NavAgentId id = add({-6, 0, -4});
    Vec3 goal{-6, 0, 4};
    ASSERT_TRUE(world->setDestination(id, goal));
    Vec3 last = positionOf(*world, id);
    float walked = 0;
    // Stays true only while each change of the sign of z, a crossing of the wall's line, happens
    // east of x = 6, where the gap begins. &= keeps an early failure from being overwritten by a
    // later good crossing.
    bool crossedInGap = true;
    stepUntil(
        *world, 20, [&] { return flatDistance(positionOf(*world, id), goal) < 0.3f; },
        [&] {
            Vec3 p = positionOf(*world, id);
            if ((last.z < 0) != (p.z < 0)) crossedInGap &= p.x > 6.0f;
            walked += distance(last, p);
            last = p;
        });
    EXPECT_LT(flatDistance(positionOf(*world, id), goal), 0.3f);
    EXPECT_TRUE(crossedInGap) << "walked through the wall";
    // The least way round: from x = -6 to the wall's end kept clear by 0.4 m (x = 6.4) is 12.4 m
    // across and 4 m in z, about 13 m, and the same back. That makes 26.1 m, less 0.5 m for
    // stopping short of the goal. The straight line would be only 8 m.
    EXPECT_GT(walked, 2 * std::hypot(12.4f, 4.0f) - 0.5f);
}

TEST_F(Agents, WalkAtTheirSpeedAndReportWhatIsLeft) {
    bake(walledRoom());
    NavAgentId id = add({-8, 0, -5}, 2.0f);
    world->setDestination(id, {8, 0, -5});
    // Before the first update the path may still be worked out or be there already. Either will
    // do, but not neither.
    EXPECT_TRUE(state(id).pathPending || state(id).hasPath);
    stepUntil(*world, 3.0f);
    NavAgentState s = state(id);
    EXPECT_TRUE(s.hasPath);
    EXPECT_FALSE(s.pathPending);
    EXPECT_NEAR(s.velocity.length(), 2.0f, 0.1f);
    // Start and goal share z = -5 on open floor, so the way left is simply the difference in x.
    EXPECT_NEAR(world->remainingDistance(id), 8 - s.position.x, 0.2f);
    // Three seconds at 2 m/s from x = -8 would end at -2. The bound lets it be as far back as
    // -3.5.
    EXPECT_GT(s.position.x, -8 + 2.0f * 3.0f - 1.5f);  // less a little for speeding up
    EXPECT_TRUE(walkTo(id, {8, 0, -5}, 10));
    // walkTo returns as soon as the agent is within 0.3 m, perhaps still moving. The extra second
    // lets it settle inside the tighter 0.2 m.
    stepUntil(*world, 1.0f);
    EXPECT_NEAR(world->remainingDistance(id), 0, 0.2f);
}

TEST_F(Agents, StopFlagHaltsOnTheSpotAndKeepsTheDestination) {
    bake(walledRoom());
    NavAgentId id = add({-8, 0, -5});
    Vec3 goal{8, 0, -5};
    world->setDestination(id, goal);
    stepUntil(*world, 1.0f);
    // Makes sure the agent is really under way, since halting a standing one would pass the checks
    // below without showing anything.
    ASSERT_GT(state(id).velocity.length(), 2.0f);

    world->setStopped(id, true);
    // Read after the flag is set and before the next update, so the exact comparison below allows
    // no drift at all.
    Vec3 haltedAt = positionOf(*world, id);
    stepUntil(*world, 1.0f);
    NavAgentState s = state(id);
    EXPECT_EQ(s.position, haltedAt) << "it coasted";
    EXPECT_EQ(s.velocity, Vec3{});
    EXPECT_TRUE(s.isStopped);
    EXPECT_TRUE(s.hasDestination);
    EXPECT_NEAR(s.destination.x, goal.x, 0.1f);
    // A halted agent still reports the way left to the destination it kept, not zero.
    EXPECT_NEAR(world->remainingDistance(id), goal.x - haltedAt.x, 0.2f);

    // Clearing the flag walks on to the kept destination.
    world->setStopped(id, false);
    EXPECT_TRUE(walkTo(id, goal, 10));
}

TEST_F(Agents, ANewDestinationMakesAHaltedAgentWalkAgain) {
    bake(walledRoom());
    NavAgentId id = add({-8, 0, -5});
    world->setDestination(id, {8, 0, -5});
    stepUntil(*world, 0.5f);
    world->setStopped(id, true);
    stepUntil(*world, 0.5f);
    // Lies in another direction than the first goal, so carrying on along the old path could not
    // reach it.
    Vec3 other{-8, 0, -9};
    world->setDestination(id, other);
    // Checked before the next update: setDestination itself clears the flag.
    EXPECT_FALSE(state(id).isStopped);
    EXPECT_TRUE(walkTo(id, other, 10));
}

TEST_F(Agents, AStoppedAgentIsNotPushedAside) {
    bake(walledRoom());
    NavAgentId standing = add({0, 0, -5});
    world->setStopped(standing, true);
    // Read back from the world instead of reusing the input, because placing an agent can adjust
    // its position and the comparison below is exact.
    Vec3 at = positionOf(*world, standing);
    // One placed overlapping it is pushed out; another wants its very spot.
    NavAgentId overlapping = add({0.3f, 0, -5});
    world->setDestination(add({-4, 0, -5}), at);
    stepUntil(*world, 3);
    EXPECT_EQ(positionOf(*world, standing), at);
    // The two start 0.3 m apart, so the gap must at least double, and with the first one fixed the
    // overlapping agent has to do all the moving.
    EXPECT_GT(flatDistance(positionOf(*world, overlapping), at), 0.6f);
}

TEST_F(Agents, ChaseThroughAMazeWithADestinationMovingEveryFrame) {
    // Five walls with their gaps at alternate ends: the way is about 90 m.
    NavBakeInput in;
    in.boxes.push_back(floorSlab(-10, -15, 10, 15));
    for (int i = 0; i < 5; ++i) {
        // The walls stand at z = -10, -5, 0, 5 and 10. Even ones leave x = 7 to 10 open and odd
        // ones x = -10 to -7, so the way runs the width of the room between one gap and the next.
        float z = -10 + 5.0f * i;
        bool gapEast = i % 2 == 0;
        in.boxes.push_back(
            obstacle({gapEast ? -10.0f : -7.0f, 0, z - 0.1f}, {gapEast ? 7.0f : 10.0f, 3, z + 0.1f}));
    }
    bake(in);
    NavAgentId id = add({-8, 0, -13}, 6.0f);
    float t = 0;
    Vec3 target;
    auto moveTarget = [&] {
        t += kFrame;
        // Swings between x = -10 and -6 in the last corridor. The way there hardly changes, but
        // the request is new on each frame, and an agent that gave up its progress at each request
        // would not get through.
        target = {-8 + 2 * std::sin(t), 0, 13};
        world->setDestination(id, target);
    };
    // Sets the target once before the loop, so the arrival test does not start from an unset one.
    moveTarget();
    stepUntil(
        *world, 40, [&] { return flatDistance(positionOf(*world, id), target) < 1.0f; }, moveTarget);
    EXPECT_LT(flatDistance(positionOf(*world, id), target), 1.0f);
}

TEST_F(Agents, ResetPathForgetsTheDestinationAndSlowsToAStand) {
    bake(walledRoom());
    NavAgentId id = add({-8, 0, -5});
    world->setDestination(id, {8, 0, -5});
    stepUntil(*world, 1.0f);
    world->resetPath(id);
    // Unlike the stop flag, clearing the path lets the agent slow down over some updates, hence
    // the wait before its speed is checked.
    stepUntil(*world, 2.0f);
    NavAgentState s = state(id);
    EXPECT_FALSE(s.hasDestination);
    EXPECT_FALSE(s.hasPath);
    EXPECT_LT(s.velocity.length(), 0.01f);
    // With no destination the distance is exactly zero, so zero alone does not prove an arrival.
    EXPECT_EQ(world->remainingDistance(id), 0);
    Vec3 at = s.position;
    stepUntil(*world, 1.0f);
    EXPECT_LT(distance(positionOf(*world, id), at), 0.01f);
}

TEST_F(Agents, WarpPlacesTheAgentAndItWalksOnFromThere) {
    bake(walledRoom());
    NavAgentId id = add({-8, 0, -5});
    Vec3 goal{-6, 0, 5};
    world->setDestination(id, goal);
    stepUntil(*world, 0.5f);
    // Straight past the wall: from there the way is short.
    ASSERT_TRUE(world->warp(id, {-6, 0.5f, 2}));
    NavAgentState s = state(id);
    EXPECT_NEAR(s.position.x, -6, 0.01f);
    EXPECT_NEAR(s.position.z, 2, 0.01f);
    // The warp asked for y = 0.5, and the agent is put down on the floor beneath that point.
    EXPECT_NEAR(s.position.y, 0, 0.15f);
    EXPECT_EQ(s.velocity, Vec3{});
    // From z = 2 to within 0.3 m of z = 5 is 2.7 m, under a second at 3.5 m/s plus the time to
    // gather speed. Following the old path round the wall would take far longer than 2 s.
    float t = stepUntil(*world, 10, [&] { return flatDistance(positionOf(*world, id), goal) < 0.3f; });
    EXPECT_LT(t, 2.0f);

    // Nowhere near the mesh: refused, the agent stays where it is.
    Vec3 before = positionOf(*world, id);
    EXPECT_FALSE(world->warp(id, {50, 0, 50}));
    EXPECT_EQ(positionOf(*world, id), before);
}

TEST_F(Agents, HaltAndPlaceLeavesTheAgentStandingUntilSentOn) {
    // The antagonists' halt: stop flag, clear path, warp, destination = the spot.
    bake(walledRoom());
    NavAgentId id = add({-8, 0, -5});
    world->setDestination(id, {8, 0, -5});
    stepUntil(*world, 1.0f);
    Vec3 spot{-2, 0, -8};
    world->setStopped(id, true);
    world->resetPath(id);
    world->warp(id, spot);
    // Has to come last, because it clears the stop flag set above. The agent then stands because
    // it is already at its destination, not because it is held, which is why isStopped is false
    // further down.
    world->setDestination(id, spot);
    stepUntil(*world, 2.0f);
    EXPECT_LT(flatDistance(positionOf(*world, id), spot), 0.05f);
    EXPECT_FALSE(state(id).isStopped);
    // The next destination sends it walking.
    world->setDestination(id, {5, 0, -8});
    EXPECT_TRUE(walkTo(id, {5, 0, -8}, 10));
}

// The label doubles as the suffix of the test's name, so it must be unique and made of letters,
// digits or underscores only.
struct OffMesh {
    const char* label;
    Vec3 destination;
    Vec3 expectedEnd;  // the nearest point it can reach
};
// GoogleTest finds this by the argument's type, so it must stay in the namespace of the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const OffMesh& c, std::ostream* os) {
    *os << c.label;
}

class OffMeshDestinations : public testing::TestWithParam<OffMesh> {};

TEST_P(OffMeshDestinations, WalkToTheNearestPointTheyCanReach) {
    NavBakeInput in;
    in.boxes = {floorSlab(-10, -10, 10, 10), obstacle({3, 0, 3}, {5, 2, 5}, "fridge"),
                floorSlab(30, -2, 34, 2, 0, "island")};
    auto world = createDetourNavWorld();
    ASSERT_TRUE(world->bake(in).ok);
    NavAgentParams p;
    p.position = {-5, 0, -5};
    NavAgentId id = world->addAgent(p).id;
    // A destination off the mesh is accepted, not refused. The agent is sent to the nearest point
    // it can reach.
    ASSERT_TRUE(world->setDestination(id, GetParam().destination));
    // Runs the full time with no early end, so the checks see where the agent comes to rest and
    // not a moment of passing by.
    stepUntil(*world, 15);
    NavAgentState s = *world->agentState(id);
    EXPECT_LT(flatDistance(s.position, GetParam().expectedEnd), 0.5f)
        << "ended at " << s.position.x << ", " << s.position.z;
    EXPECT_LT(s.velocity.length(), 0.1f);
    EXPECT_FALSE(s.pathPending);
}

// The expected ends lie 0.4 m in from an edge, as the mesh keeps the agent's radius clear: 10 -
// 0.4 = 9.6 at the floor's edge, and 3 - 0.4 = 2.6 before the obstacle's face at z = 3. The first
// destination is 0.2 m behind that face, so that side is the nearest.
INSTANTIATE_TEST_SUITE_P(Nav, OffMeshDestinations,
                         testing::Values(OffMesh{"InsideAnObstacle", {4, 1, 3.2f}, {4, 0, 2.6f}},
                                         OffMesh{"BeyondTheFloorsEdge", {-5, 0, -25}, {-5, 0, -9.6f}},
                                         OffMesh{"HighAboveTheFloor", {-2, 30, -2}, {-2, 0, -2}},
                                         OffMesh{"OnAnUnreachableIsland", {32, 0, 0}, {9.6f, 0, 0}}),
                         [](const testing::TestParamInfo<OffMesh>& i) { return i.param.label; });

TEST_F(Agents, DestinationOnAnIslandIsReportedPartial) {
    NavBakeInput in;
    in.boxes = {floorSlab(-10, -10, 10, 10), floorSlab(30, -2, 34, 2, 0, "island")};
    bake(in);
    NavAgentId id = add({-5, 0, 0});
    world->setDestination(id, {32, 0, 0});
    stepUntil(*world, 1.0f);
    NavAgentState s = state(id);
    EXPECT_TRUE(s.hasPath);
    EXPECT_TRUE(s.pathPartial);
    // The distance is measured to the end of the partial path at the floor's edge, x = 9.6, and
    // not to the island at x = 32.
    EXPECT_NEAR(world->remainingDistance(id), 9.6f - s.position.x, 0.3f);
}

TEST_F(Agents, ClimbTheRampToTheUpperFloor) {
    bake(twoStoreys());
    NavAgentId id = add({-8, 0, 8});
    Vec3 goal{8, 3, 8};
    world->setDestination(id, goal);
    // walkTo also compares heights, so standing on the ground floor right under the goal does not
    // count as arriving.
    EXPECT_TRUE(walkTo(id, goal, 30));
    EXPECT_NEAR(positionOf(*world, id).y, 3, 0.2f);
    // And the point right below is a different place: back down the ramp.
    Vec3 below{8, 0, 8};
    world->setDestination(id, below);
    EXPECT_TRUE(walkTo(id, below, 30));
    EXPECT_NEAR(positionOf(*world, id).y, 0, 0.2f);
}

// Yaw is in degrees, 0 towards +z and growing towards +x, so 90 is east and 270 is west.
struct Heading {
    const char* label;
    Vec3 to;
    float yaw;
};
void PrintTo(const Heading& c, std::ostream* os) {
    *os << c.label;
}

class Facing : public testing::TestWithParam<Heading> {};

TEST_P(Facing, FollowsTheWalkAndStaysWhenStanding) {
    auto world = createDetourNavWorld();
    NavBakeInput in;
    in.boxes = {floorSlab(-10, -10, 10, 10)};
    ASSERT_TRUE(world->bake(in).ok);
    NavAgentParams p;
    // With a start that matches no case, an agent that does not turn fails in all four.
    p.yawDegrees = 45;  // neither of the headings below
    NavAgentId id = world->addAgent(p).id;
    EXPECT_FLOAT_EQ(world->agentState(id)->yawDegrees, 45);
    world->setDestination(id, GetParam().to);
    stepUntil(*world, 1.0f);
    auto yawError = [&] {
        // Takes the difference the short way round the circle: -90 against 270 gives 0, and 359
        // against 0 gives 1, where plain subtraction would give 360 and 359.
        return std::abs(std::remainder(world->agentState(id)->yawDegrees - GetParam().yaw, 360.0f));
    };
    EXPECT_LT(yawError(), 2.0f) << world->agentState(id)->yawDegrees;
    stepUntil(*world, 5.0f);  // arrived and standing
    EXPECT_LT(world->agentState(id)->velocity.length(), 0.01f);
    // A standing agent has no direction of travel to take a yaw from, so it must keep the last
    // one.
    EXPECT_LT(yawError(), 3.0f) << world->agentState(id)->yawDegrees;
}

INSTANTIATE_TEST_SUITE_P(Nav, Facing,
                         testing::Values(Heading{"North", {0, 0, 8}, 0}, Heading{"East", {8, 0, 0}, 90},
                                         Heading{"South", {0, 0, -8}, 180}, Heading{"West", {-8, 0, 0}, 270}),
                         [](const testing::TestParamInfo<Heading>& i) { return i.param.label; });

TEST_F(Agents, ChaseATargetThatMovesEveryFrame) {
    // The target circles the room on the far side of the wall and the agent
    // is told where it is on every frame, as a chasing antagonist is.
    bake(walledRoom());
    NavAgentId id = add({-6, 0, -6}, 4.0f);
    float t = 0;
    Vec3 target;
    auto moveTarget = [&] {
        t += kFrame;
        // A circle of radius 3 about (-4, 6): z stays between 3 and 9, north of the wall. At 0.5
        // radians a second the target moves at 1.5 m/s, so an agent doing 4 m/s can catch it.
        target = {-4 + 3 * std::cos(t * 0.5f), 0, 6 + 3 * std::sin(t * 0.5f)};
        world->setDestination(id, target);
    };
    moveTarget();
    stepUntil(
        *world, 25, [&] { return flatDistance(positionOf(*world, id), target) < 1.0f; }, moveTarget);
    EXPECT_LT(flatDistance(positionOf(*world, id), target), 1.0f);
}

// Detour's crowd has a fixed size: past its first 32 agents it grows, the
// agents already walking keep walking to where they were going, and only
// past kMaxAgents is an agent refused, with the reason.
TEST_F(Agents, TheCrowdGrowsAndReportsWhenFull) {
    bake(walledRoom());
    std::vector<NavAgentId> ids;
    // Rows of eight, 2 m apart from x = -9 to 5. Number 32, the 33rd, begins the fifth row at z =
    // -1, still south of the wall.
    for (int i = 0; i < 33; ++i) ids.push_back(add({-9.0f + (i % 8) * 2.0f, 0, -9.0f + (i / 8) * 2.0f}));
    ASSERT_EQ(world->agentCount(), 33) << "the 33rd agent stood still";
    // The east end of the first row walks into the free corner beside it.
    const Vec3 target{8.5f, 0, -6};
    // Agent 7 stands at the end of the first row, at (5, -9), with nobody to the east of it.
    ASSERT_TRUE(world->setDestination(ids[7], target));
    // Added after the request and before the next update, so the destination has to outlast the
    // additions.
    for (int i = 33; i < 40; ++i) ids.push_back(add({-9.0f + (i % 8) * 2.0f, 0, -9.0f + (i / 8) * 2.0f}));
    stepUntil(*world, 5, [&] { return flatDistance(positionOf(*world, ids[7]), target) < 0.5f; });
    EXPECT_LT(flatDistance(positionOf(*world, ids[7]), target), 0.5f) << "growing lost an agent's way";
    // Now 1 m apart, twenty to a row, with the row number wrapping at 20 to stay on the floor.
    // Some land close to earlier agents, which addAgent does not mind.
    for (int i = 40; i < NavWorld::kMaxAgents; ++i)
        ids.push_back(add({-9.5f + (i % 20) * 1.0f, 0, -9.5f + (i / 20 % 20) * 1.0f}));
    EXPECT_EQ(world->agentCount(), NavWorld::kMaxAgents);
    NavAgentParams p;
    p.position = {5, 0, 5};
    NavAddResult full = world->addAgent(p);
    EXPECT_FALSE(full.ok());
    EXPECT_NE(full.error.find("full"), std::string::npos) << full.error;
    // A removal frees a place at once, with no update in between.
    EXPECT_TRUE(world->removeAgent(ids[3]));
    EXPECT_TRUE(world->addAgent(p).ok());
}

// A changed level is baked beside the game: the agents walk on over the old
// mesh, and the new one is put in at the 30th update after the change, never
// sooner, however quick the bake (so that a play repeats). A change that
// comes while one is baking follows it; an input that cannot be baked is
// refused at once and the mesh stays.
TEST_F(Agents, AChangedLevelComesIntoTheMeshAtAFixedUpdateWhileAgentsWalkOn) {
    bake(walledRoom());
    const Vec3 north{-8, 0, 5}, south{-8, 0, -5};
    // Tells the two meshes apart by path length: straight across is 10 m, while round the wall's
    // east end is about 30 m.
    auto crossesWall = [&] { return world->findPath(south, north).length < 12.0f; };
    ASSERT_FALSE(crossesWall());
    NavAgentId id = add({-8, 0, -5});
    world->setDestination(id, {8, 0, -5});

    NavBakeInput open;
    open.boxes.push_back(floorSlab(-10, -10, 10, 10));  // the wall gone
    ASSERT_TRUE(world->rebake(open).ok);
    EXPECT_TRUE(world->rebakePending());
    Vec3 before = positionOf(*world, id);
    // Updates 1 to 29 must still answer from the old mesh. The single update after this loop is
    // the 30th, which brings in the new one.
    for (int i = 0; i < 29; ++i) {
        world->update(kFrame);
        ASSERT_FALSE(crossesWall()) << "the new mesh came at update " << i + 1;
    }
    EXPECT_GT(flatDistance(positionOf(*world, id), before), 0.5f) << "the agent stood still while it baked";
    world->update(kFrame);
    EXPECT_FALSE(world->rebakePending());
    EXPECT_TRUE(crossesWall());
    ASSERT_TRUE(world->agentState(id));
    EXPECT_TRUE(walkTo(id, {8, 0, -5}, 10)) << "the agent lost its way on the new mesh";

    // The wall back, then gone again while that bake runs: both in turn.
    ASSERT_TRUE(world->rebake(walledRoom()).ok);
    for (int i = 0; i < 5; ++i) world->update(kFrame);
    ASSERT_TRUE(world->rebake(open).ok);
    // 5 + 25 makes 30 updates since the wall was asked back, so it must be in now, and the later
    // request must not have replaced or delayed it.
    for (int i = 0; i < 25; ++i) world->update(kFrame);
    EXPECT_FALSE(crossesWall()) << "the first change was not put in at its update";
    // Thirty more are enough for the waiting change to be baked and put in.
    for (int i = 0; i < 30; ++i) world->update(kFrame);
    EXPECT_TRUE(crossesWall()) << "the change made during a bake was lost";

    NavBakeInput broken = open;
    broken.boxes[0].size = {0, 1, 1};
    NavBakeResult refused = world->rebake(broken);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("size"), std::string::npos) << refused.error;
    EXPECT_FALSE(world->rebakePending());
    EXPECT_TRUE(crossesWall());

    // A level with no floor fails in the bake itself: the mesh stays and the
    // error comes once.
    NavBakeInput noFloor;
    noFloor.boxes.push_back(obstacle({-1, 0, -1}, {1, 1, 1}));
    // Success here means only that the input was accepted. The boxes are well formed, so the lack
    // of a floor shows up later and is fetched with takeRebakeError.
    ASSERT_TRUE(world->rebake(noFloor).ok);
    for (int i = 0; i < 30; ++i) world->update(kFrame);
    EXPECT_NE(world->takeRebakeError().find("walkable"), std::string::npos);
    // Reading the error also clears it, so the caller must keep the text if it needs it again.
    EXPECT_EQ(world->takeRebakeError(), "");
    EXPECT_TRUE(crossesWall());
}

TEST_F(Agents, BadAgentsAreRefusedAndStaleIdsIgnored) {
    bake(walledRoom());
    NavAgentParams offMesh;
    offMesh.position = {40, 0, 40};
    EXPECT_NE(world->addAgent(offMesh).error.find("no walkable mesh"), std::string::npos);
    NavAgentParams wide;
    wide.radius = 5;
    EXPECT_NE(world->addAgent(wide).error.find("radius"), std::string::npos);

    NavAgentId id = add({0, 0, -5});
    ASSERT_TRUE(world->removeAgent(id));
    // Added at the same spot with the same settings, so only the id can tell the new agent from
    // the removed one.
    NavAgentId next = add({0, 0, -5});
    EXPECT_NE(next, id);  // ids are not reused
    EXPECT_FALSE(world->hasAgent(id));
    // Calls with a removed agent's id change nothing and report false, an empty state or 0, so a
    // caller may hold an id longer than its agent lives.
    EXPECT_FALSE(world->setDestination(id, {1, 0, 1}));
    EXPECT_FALSE(world->setStopped(id, true));
    EXPECT_FALSE(world->warp(id, {1, 0, 1}));
    EXPECT_FALSE(world->setSpeed(id, 1));
    EXPECT_FALSE(world->agentState(id));
    EXPECT_EQ(world->remainingDistance(id), 0);
    EXPECT_FALSE(world->removeAgent(id));
}

TEST_F(Agents, SpeedChangesTakeEffectWhileWalking) {
    bake(walledRoom());
    NavAgentId id = add({-8, 0, -5}, 1.0f);
    world->setDestination(id, {8, 0, -5});
    // After 1.5 s at 1 m/s the agent is near x = -6.5, with a long way left in which to show the
    // new speed.
    stepUntil(*world, 1.5f);
    EXPECT_NEAR(state(id).velocity.length(), 1.0f, 0.05f);
    // No new destination follows: the change must act on the walk under way.
    world->setSpeed(id, 3.0f);
    stepUntil(*world, 1.0f);
    EXPECT_NEAR(state(id).velocity.length(), 3.0f, 0.1f);
    EXPECT_FLOAT_EQ(state(id).speed, 3.0f);
}

TEST_F(Agents, ABakeKeepsTheAgentsAndTheirDestinations) {
    bake(walledRoom());
    NavAgentId id = add({-6, 0, -4});
    Vec3 goal{-6, 0, 4};
    world->setDestination(id, goal);
    stepUntil(*world, 0.5f);
    // The wall goes: the new mesh has a straight way.
    NavBakeInput open;
    open.boxes = {floorSlab(-10, -10, 10, 10)};
    // Replaces the mesh at once, unlike rebake. Ids and destinations must carry over, as the test
    // does not ask for the goal again.
    bake(open);
    ASSERT_TRUE(world->hasAgent(id));
    float t = stepUntil(*world, 10, [&] { return flatDistance(positionOf(*world, id), goal) < 0.3f; });
    // Straight ahead is at most 8 m, about 2.3 s at 3.5 m/s. The old way round, over 25 m, would
    // take more than 7 s.
    EXPECT_LT(t, 4.0f);
}

TEST_F(Agents, ZeroFrameTimeMovesNothing) {
    bake(walledRoom());
    NavAgentId id = add({-8, 0, -5});
    world->setDestination(id, {8, 0, -5});
    stepUntil(*world, 0.5f);
    Vec3 at = positionOf(*world, id);
    // Neither a zero nor a negative frame time may move the agent, which is in mid-walk here, so a
    // single step would show.
    world->update(0);
    world->update(-1);
    EXPECT_EQ(positionOf(*world, id), at);
}

}  // namespace
}  // namespace hh

namespace hh {
namespace {

using namespace navtest;

// Whatever the game asks, in whatever order, agents stay on the mesh and
// nothing breaks. A fixed seed keeps the run the same every time.
TEST(AgentRobustness, RandomRequestsKeepEveryAgentOnTheMesh) {
    // The draws share one sequence, so adding or removing one changes everything that happens
    // after it.
    std::mt19937 rng(7);
    // The standard leaves the distribution's results to the library, so a failing step number can
    // differ between standard libraries.
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto randomLevel = [&] {
        NavBakeInput in;
        in.boxes.push_back(floorSlab(-15, -15, 15, 15));
        // A second storey over one quarter of the ground floor, with nothing built on purpose to
        // lead up to it.
        in.boxes.push_back(floorSlab(0, -15, 15, 0, 3, "upper"));
        for (int i = 0; i < 20; ++i) {
            NavBox b;
            // Draws inside braces are made from left to right. As plain function arguments their
            // order would be unspecified.
            b.centre = {uni(-15, 15), uni(0, 2), uni(-15, 15)};
            b.size = {uni(0.1f, 4), uni(0.1f, 3), uni(0.1f, 4)};
            b.rotation = Quat::euler({uni(0, 40), uni(0, 360), uni(0, 40)});
            // Numbers 0, 3, 6 and so on to 18 are walkable: 7 boxes of the 20, the other 13 being
            // obstacles.
            b.surface = i % 3 ? NavSurface::Obstacle : NavSurface::Walkable;
            in.boxes.push_back(b);
        }
        return in;
    };
    auto world = createDetourNavWorld();
    ASSERT_TRUE(world->bake(randomLevel()).ok);
    std::vector<NavAgentId> ids;
    // Reaches 10 m past the floor on each side and well below and above it, so many requests miss
    // the mesh.
    auto anywhere = [&] { return Vec3{uni(-25, 25), uni(-5, 8), uni(-25, 25)}; };
    for (int step = 0; step < 600; ++step) {
        int op = std::uniform_int_distribution<int>(0, 9)(rng);
        // With no agents yet the operations run on kNoNavAgent, so that id is tried as well.
        NavAgentId id = ids.empty() ? kNoNavAgent : ids[rng() % ids.size()];
        switch (op) {
            case 0: {
                NavAgentParams p;
                p.position = anywhere();
                p.speed = uni(0, 8);
                // A refusal is expected for places off the mesh. Only accepted ids are kept,
                // because each one listed must be alive at the check below.
                if (NavAddResult r = world->addAgent(p); r.ok()) ids.push_back(r.id);
                break;
            }
            case 1:
                // The id leaves the list only once the world confirms the removal, which keeps the
                // two in step.
                if (world->removeAgent(id)) std::erase(ids, id);
                break;
            case 2:
                world->setStopped(id, rng() % 2);
                break;
            case 3:
                world->resetPath(id);
                break;
            case 4:
                world->warp(id, anywhere());
                break;
            case 5:
                // The range takes in negative speeds on purpose, and the answer does not matter
                // here, only that the agent stays sound.
                world->setSpeed(id, uni(-1, 9));
                break;
            case 6:
                // One step in 200 on average, so about three new levels in the run. The result is
                // not checked, since a failed bake leaves the old mesh in place.
                if (rng() % 20 == 0) world->bake(randomLevel());
                break;
            // Numbers 7, 8 and 9 land here, so three steps in ten give a destination and agents
            // are often walking when something else changes.
            default:
                world->setDestination(id, anywhere());
                break;
        }
        // Frame lengths vary from half a normal frame to three, so large steps are covered too.
        world->update(kFrame * uni(0.5f, 3));
        ASSERT_LE(world->agentCount(), NavWorld::kMaxAgents);
        for (NavAgentId a : ids) {
            auto s = world->agentState(a);
            ASSERT_TRUE(s) << "agent " << a << " lost at step " << step;
            // Asked after the update, so agents that a new level left without floor must be back
            // on the mesh by then.
            ASSERT_TRUE(world->isOnMesh(s->position, 0.5f))
                << "agent " << a << " off the mesh at step " << step << ": " << s->position.x << ", "
                << s->position.y << ", " << s->position.z << " after operation " << op;
            // Also asked of agents with no destination or a partial path, where neither infinity
            // nor NaN may come back.
            ASSERT_TRUE(std::isfinite(world->remainingDistance(a)));
        }
    }
}

}  // namespace
}  // namespace hh
