// Agents on a mesh baked from a scene's colliders, their objects following.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "BridgeFixture.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/detour/DetourNavWorld.h"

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

// The mesh a scene bakes is kept in the store it is given and loaded from
// there next time, for the very same level only: bytes that are damaged, cut
// short, of another level or of another program each cost just a bake, which
// is then kept in their place.
TEST(NavBridge, ABakedMeshIsKeptForItsLevelAndAStaleOrDamagedOneOnlyCostsABake) {
    Bridge b("bridge_nav");
    std::map<std::string, std::string> files;
    int writes = 0;
    b.nav->setMeshStore(
        {[&](const std::string& scene) { return files.count(scene) ? files[scene] : std::string(); },
         [&](const std::string& scene, const std::string& bytes) {
             files[scene] = bytes;
             ++writes;
         }});
    auto reload = [&] {
        ASSERT_EQ(b.engine.loadSceneNow("bridge_nav"), "");
        b.engine.runCreationHandlers();
    };
    auto way = [&] {
        NavPath p = b.nav->world()->findPath({0, 0, -5}, {0, 0, 5});
        return p.found ? p.length : 0.0f;
    };
    reload();
    EXPECT_FALSE(b.nav->meshFromStore());
    ASSERT_EQ(writes, 1);
    const std::string good = files["bridge_nav"];
    const float baked = way();
    ASSERT_GT(baked, 12.0f);
    reload();
    EXPECT_TRUE(b.nav->meshFromStore());
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(way(), baked);

    // The same level with its wall a centimetre over, baked apart.
    std::vector<std::string> unused;
    NavBakeInput moved = NavSystem::collect(b.scene(), unused);
    ASSERT_FALSE(moved.boxes.empty());
    moved.boxes.back().centre.x += 0.01f;
    auto other = createDetourNavWorld();
    ASSERT_TRUE(other->bake(moved).ok);
    std::string flipped = good, shortened = good.substr(0, good.size() / 2);
    flipped[flipped.size() - 40] ^= 0x10;
    const std::pair<const char*, std::string> bad[] = {{"a flipped byte", flipped},
                                                       {"cut short", shortened},
                                                       {"another level", other->bakedBytes()},
                                                       {"not a mesh", std::string(4096, 'x')}};
    for (const auto& [what, bytes] : bad) {
        SCOPED_TRACE(what);
        files["bridge_nav"] = bytes;
        const int before = writes;
        reload();
        EXPECT_FALSE(b.nav->meshFromStore());
        EXPECT_EQ(way(), baked);
        EXPECT_EQ(writes, before + 1);
        EXPECT_EQ(files["bridge_nav"], good) << "the fresh bake was not kept";
    }
    EXPECT_EQ(b.nav->bakeError(), "");
}

}  // namespace
}  // namespace hh::testing
