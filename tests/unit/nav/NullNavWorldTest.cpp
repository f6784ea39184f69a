// The mesh-less world of menu scenes and small fixtures: agents glide straight
// to their destination.
#include <gtest/gtest.h>

#include "NavFixtures.h"
#include "platform/nav/NullNavWorld.h"

namespace hh {
namespace {

using namespace navtest;

TEST(NullNav, AgentsGlideStraightAtTheirSpeedAndFaceTheirWay) {
    NullNavWorld world;
    NavAgentParams p;
    p.position = {0, 0, 0};
    p.speed = 2;
    NavAgentId id = world.addAgent(p).id;
    world.setDestination(id, {6, 0, 0});
    // A second at 2 m/s covers 2 m of the 6, leaving 4. The position tolerance of 0.05 m is wider
    // than one frame's travel (2 / 60, about 0.033 m), so one frame more or less in the helper's
    // summed time does not matter.
    stepUntil(world, 1.0f);
    NavAgentState s = *world.agentState(id);
    EXPECT_NEAR(s.position.x, 2, 0.05f);
    EXPECT_NEAR(s.velocity.x, 2, 1e-4f);
    EXPECT_NEAR(s.yawDegrees, 90, 1e-3f);
    EXPECT_NEAR(world.remainingDistance(id), 4, 0.05f);
    // The remaining 4 m take 2 s, so 3 s leave time to arrive. The position is then compared
    // exactly: the agent has to land on its destination without overshooting.
    stepUntil(world, 3.0f);
    s = *world.agentState(id);
    EXPECT_EQ(s.position, (Vec3{6, 0, 0}));
    EXPECT_EQ(s.velocity, Vec3{});
    EXPECT_NEAR(s.yawDegrees, 90, 1e-3f);  // kept while standing
}

TEST(NullNav, StopWarpAndResetBehaveAsOnAMesh) {
    NullNavWorld world;
    NavAgentId id = world.addAgent({}).id;
    world.setDestination(id, {0, 0, -10});
    stepUntil(world, 0.5f);
    world.setStopped(id, true);
    Vec3 at = positionOf(world, id);
    stepUntil(world, 1.0f);
    EXPECT_EQ(positionOf(world, id), at);
    EXPECT_TRUE(world.agentState(id)->hasDestination);
    world.setDestination(id, {0, 0, 10});  // walks again
    EXPECT_FALSE(world.agentState(id)->isStopped);
    // The warp keeps the destination, so 1 m is left to walk towards +z, the direction of yaw 0.
    world.warp(id, {0, 0, 9});
    stepUntil(world, 1.0f);
    EXPECT_EQ(positionOf(world, id), (Vec3{0, 0, 10}));
    EXPECT_NEAR(world.agentState(id)->yawDegrees, 0, 1e-3f);
    world.setDestination(id, {0, 0, -10});
    // Clearing the path before any step means the agent never sets off for z = -10.
    world.resetPath(id);
    stepUntil(world, 1.0f);
    EXPECT_EQ(positionOf(world, id), (Vec3{0, 0, 10}));
}

TEST(NullNav, EverythingIsReachableAndTheCrowdStillHasALimit) {
    NullNavWorld world;
    EXPECT_TRUE(world.bake({}).ok);
    // The straight line over 3 m and 4 m is 5 m long.
    NavPath p = world.findPath({0, 0, 0}, {3, 0, 4});
    EXPECT_TRUE(p.complete);
    EXPECT_FLOAT_EQ(p.length, 5);
    // Fills the crowd to its limit, stopping at the first refusal, so that the next agent is
    // exactly one too many.
    for (int i = 0; i < NavWorld::kMaxAgents; ++i) ASSERT_TRUE(world.addAgent({}).ok());
    EXPECT_FALSE(world.addAgent({}).ok());
}

}  // namespace
}  // namespace hh
