// Bodies keep up with what scripts do to their transforms and their parents'
// even when the step skips the objects that have not moved: a parent carried,
// turned or swapped, chains deeper than usual, a resting box picked up.
#include <gtest/gtest.h>

#include <functional>

#include "BridgeFixture.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hh::testing {
namespace {

void addBox(GameObject& g, Vec3 size) {
    g.addComponent<BoxCollider>().size = size;
}

// A wall 5 m ahead of the eye below `depth` empty holders at the origin, then
// a script's change to the chain; the ray along +z must see the wall where
// the change put it, both at once and after some steps.
struct ChainMove {
    const char* label;
    int depth;
    std::function<void(Transform& top, Transform& wall, Bridge& b)> move;
    float wallZ;  // where the ray should meet the wall's near face afterwards
};
void PrintTo(const ChainMove& c, std::ostream* os) {
    *os << c.label;
}

class WallUnderHolders : public ::testing::TestWithParam<ChainMove> {};

TEST_P(WallUnderHolders, TheRayFindsTheWallWhereTheChainPutsIt) {
    const ChainMove& c = GetParam();
    Bridge b;
    Transform* top = nullptr;
    Transform* at = nullptr;
    for (int i = 0; i < c.depth; ++i) {
        GameObject& h = b.scene().create("Holder" + std::to_string(i));
        if (at) h.transform().setParent(at, false);
        at = &h.transform();
        if (!top) top = at;
    }
    GameObject& wall = b.make("Wall", {0, 1, 5}, [&](GameObject& g) {
        addBox(g, {4, 2, 0.2f});
        if (at) g.transform().setParent(at, true);
    });
    const Vec3 eye{0, 1, -20}, ahead{0, 0, 1};
    b.frames(3);
    auto hit = b.physics->raycast(eye, ahead);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, 4.9f, 1e-3f);

    c.move(top ? *top : wall.transform(), wall.transform(), b);
    hit = b.physics->raycast(eye, ahead);  // no step in between
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, c.wallZ, 1e-3f);
    b.frames(3);
    hit = b.physics->raycast(eye, ahead);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, c.wallZ, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Bridge, WallUnderHolders,
    ::testing::Values(ChainMove{"ItsOwnMove", 0,
                                [](Transform&, Transform& w, Bridge&) {
                                    w.setPosition({0, 1, 8});
                                },
                                7.9f},
                      ChainMove{"ParentCarried", 1,
                                [](Transform& top, Transform&, Bridge&) {
                                    top.translate({0, 0, 3});
                                },
                                7.9f},
                      ChainMove{"ParentTurned", 1,
                                [](Transform& top, Transform&, Bridge&) {
                                    top.setPosition({0, 0, 4});
                                    top.setEulerAngles({0, 180, 0});  // the wall swings round to z = -1
                                },
                                -1.1f},
                      ChainMove{"GreatGrandparentCarried", 3,
                                [](Transform& top, Transform&, Bridge&) {
                                    top.translate({0, 0, -2});
                                },
                                2.9f},
                      ChainMove{"DeepChainCarried", 6,
                                [](Transform& top, Transform&, Bridge&) {
                                    top.translate({0, 0, 1});
                                },
                                5.9f},
                      ChainMove{"GivenANewParent", 1,
                                [](Transform&, Transform& w, Bridge& b) {
                                    GameObject& other = b.scene().create("Other");
                                    other.transform().setPosition({0, 0, -4});
                                    w.setParent(&other.transform(),
                                                false);  // keeps (0, 1, 5) as its local place
                                },
                                0.9f}),
    [](const ::testing::TestParamInfo<ChainMove>& i) { return i.param.label; });

// --- resting bodies --------------------------------------------------------------------

TEST(PhysicsFollow, ABoxAsleepOnTheFloorIsPickedUpByAScriptAndFallsFromThere) {
    Bridge b;
    b.make("Floor", {0, -0.5f, 0}, [](GameObject& g) { addBox(g, {20, 1, 20}); });
    GameObject& crate = b.make("Crate", {0, 1, 0}, [](GameObject& g) {
        addBox(g, {0.5f, 0.5f, 0.5f});
        g.addComponent<Rigidbody>();
    });
    b.run(4);
    BodyId body = b.physics->dynamicBody(crate);
    ASSERT_TRUE(b.physics->world()->isSleeping(body));
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.03f);

    crate.transform().setPosition({3, 2, 1});
    b.frames(1);
    EXPECT_NEAR(crate.transform().position().x, 3, 0.01f);
    EXPECT_GT(crate.transform().position().y, 1.9f);
    b.run(3);
    EXPECT_NEAR(crate.transform().position().x, 3, 0.01f);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.03f);
}

TEST(PhysicsFollow, ABoxAsleepInACarriedCrateFollowsItAndSettlesAgain) {
    Bridge b;
    b.make("Floor", {0, -0.5f, 0}, [](GameObject& g) { addBox(g, {20, 1, 20}); });
    GameObject& shelf = b.scene().create("Shelf");
    GameObject& crate = b.make("Crate", {0, 1, 0}, [&](GameObject& g) {
        addBox(g, {0.5f, 0.5f, 0.5f});
        g.addComponent<Rigidbody>();
        g.transform().setParent(&shelf.transform(), true);
    });
    b.run(4);
    ASSERT_TRUE(b.physics->world()->isSleeping(b.physics->dynamicBody(crate)));

    shelf.transform().translate({-2, 1, 0});  // the crate is lifted with it
    b.frames(1);
    EXPECT_NEAR(crate.transform().position().x, -2, 0.01f);
    EXPECT_GT(crate.transform().position().y, 1.1f);
    b.run(3);
    EXPECT_NEAR(crate.transform().position().x, -2, 0.01f);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.03f);
}

}  // namespace
}  // namespace hh::testing
