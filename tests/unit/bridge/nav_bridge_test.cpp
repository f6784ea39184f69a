// Agents on a mesh baked from a scene's colliders, their objects following.
#include <gtest/gtest.h>

#include <cmath>

#include "BridgeFixture.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"

namespace hh::testing {
namespace {

// Yaw in degrees of an object's forward, 0 = +z, 90 = +x.
// Mesh heights sit within a cell of the floor; compare on the ground plane.
float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float yawOf(const GameObject& g) {
    Vec3 f = g.transform().forward();
    return std::atan2(f.x, f.z) * kRadToDeg;
}

TEST(NavBridge, AnAgentWalksRoundAWallToItsDestinationFacingTheWayItWalks) {
    Bridge b("bridge_nav");
    ASSERT_EQ(b.nav->bakeError(), "");
    ASSERT_TRUE(b.nav->world()->hasMesh());
    GameObject* grandma = b.scene().find("Grandma");
    auto* agent = grandma->getComponent<NavAgent>();
    ASSERT_TRUE(agent->setDestination({0, 0, 5}));
    float maxX = 0;
    int facingChecks = 0;
    for (int i = 0; i < 60 * 12 && !(agent->remainingDistance() < 0.05f && i > 10); ++i) {
        b.frames(1);
        Vec3 p = grandma->transform().position();
        maxX = std::max(maxX, std::fabs(p.x));
        Vec3 v = agent->velocity();
        if (std::hypot(v.x, v.z) > 1.0f) {
            float want = std::atan2(v.x, v.z) * kRadToDeg;
            float diff = std::fmod(std::fabs(yawOf(*grandma) - want) + 360.0f, 360.0f);
            EXPECT_LT(std::min(diff, 360 - diff), 25.0f) << "frame " << i;
            ++facingChecks;
        }
        // Never through the wall.
        if (std::fabs(p.x) < 4.8f) {
            EXPECT_FALSE(std::fabs(p.z) < 0.3f) << "frame " << i;
        }
    }
    EXPECT_GT(facingChecks, 60);
    EXPECT_GT(maxX, 5.0f);  // it went round an end of the wall
    Vec3 end = grandma->transform().position();
    EXPECT_NEAR(end.x, 0, 0.2f);
    EXPECT_NEAR(end.z, 5, 0.2f);
}

TEST(NavBridge, StopWarpAndANewDestinationAsTheHaltOperationUsesThem) {
    Bridge b("bridge_nav");
    GameObject* grandma = b.scene().find("Grandma");
    auto* agent = grandma->getComponent<NavAgent>();
    agent->setDestination({-6, 0, -5});
    b.run(0.5f);
    // The halt: stop, clear, warp, aim at where she stands, place her there.
    const Vec3 home{4, 0, -6};
    agent->setStopped(true);
    agent->resetPath();
    ASSERT_TRUE(agent->warp(home));
    agent->setDestination(home);
    grandma->transform().setPosition(home);
    b.run(1);
    EXPECT_NEAR(flatDistance(grandma->transform().position(), home), 0, 0.05f);
    // A later destination makes her walk again.
    agent->setDestination({4, 0, -2});
    EXPECT_FALSE(agent->isStopped());
    b.run(3);
    EXPECT_NEAR(flatDistance(grandma->transform().position(), {4, 0, -2}), 0, 0.2f);
    // A destination off the mesh is snapped onto it.
    agent->setDestination({4, 3, -2.5f});
    EXPECT_NEAR(agent->destination().y, 0, 0.3f);
}

// The mesh is baked again beside the game and put in 30 frames after the
// change (half a second), the agents walking on meanwhile.
TEST(NavBridge, AnObstacleRemovedOrHiddenOpensTheWayHalfASecondLaterAndAgentsKeepWalking) {
    Bridge b("bridge_nav");
    NavWorld& world = *b.nav->world();
    auto straightness = [&] {
        NavPath p = world.findPath({0, 0, -5}, {0, 0, 5});
        return p.found ? p.length : 0.0f;
    };
    ASSERT_GT(straightness(), 12.0f) << "round an end of the wall";
    GameObject* grandma = b.scene().find("Grandma");
    grandma->getComponent<NavAgent>()->setDestination({0, 0, 5});
    b.run(0.2f);

    GameObject* wall = b.scene().find("Wall");
    wall->setActive(false);
    b.frames(1);
    EXPECT_GT(straightness(), 12.0f) << "the new mesh came before its frame";
    b.frames(30);
    EXPECT_NEAR(straightness(), 10.0f, 0.3f) << "through where the wall stood";
    wall->setActive(true);
    b.frames(31);
    EXPECT_GT(straightness(), 12.0f);
    b.scene().destroy(*wall);
    b.frames(32);
    EXPECT_NEAR(straightness(), 10.0f, 0.3f);
    // The bake kept her: she walks on to where she was going.
    b.run(4);
    EXPECT_NEAR(flatDistance(grandma->transform().position(), {0, 0, 5}), 0, 0.3f);
    EXPECT_EQ(b.nav->bakeError(), "");
}

TEST(NavBridge, ABrokenBakeIsLoggedWithTheSceneAndTheAgentStandsStill) {
    Bridge b("bridge_nav_broken");
    ASSERT_FALSE(b.errors.empty());
    EXPECT_NE(b.errors[0].find("bridge_nav_broken"), std::string::npos) << b.errors[0];
    EXPECT_NE(b.errors[0].find("Rug"), std::string::npos) << b.errors[0];
    GameObject* grandma = b.scene().find("Grandma");
    grandma->getComponent<NavAgent>()->setDestination({3, 0, 3});
    b.run(1);
    EXPECT_EQ(grandma->transform().position(), Vec3{});
}

TEST(NavBridge, WithoutAMeshTheNullWorldGlidesAgentsStraight) {
    Bridge b("bridge_empty", false);
    GameObject& g = b.make("Bot", {0, 0, 0}, [](GameObject& o) { o.addComponent<NavAgent>().setSpeed(2); });
    g.getComponent<NavAgent>()->setDestination({4, 0, 0});
    b.run(1);
    EXPECT_NEAR(g.transform().position().x, 2, 0.05f);
    EXPECT_NEAR(yawOf(g), 90, 0.5f);
}

}  // namespace
}  // namespace hh::testing
