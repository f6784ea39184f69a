// The null world keeps what it is told and collides with nothing.
#include <gtest/gtest.h>

#include "platform/physics/NullPhysicsWorld.h"

namespace hh {
namespace {

TEST(NullPhysicsWorld, ControllersMoveFreelyAndQueriesHitNothing) {
    NullPhysicsWorld world;
    BodyDesc wall;
    // The wall fills z from 0.5 to 1.5, between the controller's start at 0 and its end at 3.
    wall.shapes = {ShapeDesc::box({10, 10, 1})};
    wall.position = {0, 0, 1};
    BodyId w = world.createBody(wall);
    ControllerDesc c;
    c.radius = 0.5f;
    c.height = 2;
    BodyId player = world.createController(c);

    EXPECT_EQ(world.move(player, {0, 0, 3}, 0.02f), uint32_t(CollisionNone));
    EXPECT_EQ(world.position(player), (Vec3{0, 0, 3})) << "straight through the wall";
    // 3 m in 0.02 s is 150 m/s.
    EXPECT_NEAR(world.linearVelocity(player).z, 150, 1e-3f);
    EXPECT_FALSE(world.raycast({0, 0, -5}, Vec3::forward(), kInfiniteDistance, {}).has_value());
    EXPECT_TRUE(world.overlapSphere({0, 0, 1}, 3, {}).empty());
    world.step(0.02f);
    EXPECT_TRUE(world.events().empty());

    // The call succeeds, but 0.2 is raised to twice the radius, 1.0.
    EXPECT_TRUE(world.setControllerHeight(player, 0.2f));
    EXPECT_FLOAT_EQ(world.controllerHeight(player), 1.0f);

    world.removeBody(w);
    // The freed index is used again, yet the old id must not pass for the new body, so an id is
    // more than its index.
    BodyId again = world.createBody(wall);
    EXPECT_EQ(again.index, w.index);
    EXPECT_FALSE(world.contains(w));
    EXPECT_TRUE(world.contains(again));

    std::string error;
    // A body without shapes is refused, and the message says why.
    wall.shapes.clear();
    EXPECT_FALSE(world.createBody(wall, &error).valid());
    EXPECT_NE(error.find("shape"), std::string::npos);
}

}  // namespace
}  // namespace hh
