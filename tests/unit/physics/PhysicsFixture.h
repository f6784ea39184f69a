// A small Bullet world with a floor, stepped at the engine's fixed 0.02 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/bullet/BulletPhysicsWorld.h"

namespace hh::test {

constexpr float kStep = 0.02f;

struct PhysicsFixture : ::testing::Test {
    std::unique_ptr<PhysicsWorld> world = createBulletPhysicsWorld();

    // A box by its centre and full size.
    BodyId box(Vec3 center, Vec3 size, BodyKind kind = BodyKind::Static, bool trigger = false,
               uint64_t user = 0) {
        BodyDesc d;
        d.shapes = {ShapeDesc::box(size)};
        d.position = center;
        d.kind = kind;
        d.trigger = trigger;
        d.userValue = user;
        std::string error;
        BodyId id = world->createBody(d, &error);
        EXPECT_TRUE(id.valid()) << error;
        return id;
    }
    // A 40 x 40 floor whose top is at y = 0.
    BodyId floor() { return box({0, -0.5f, 0}, {40, 1, 40}); }

    // A player-sized capsule standing with its bottom at `feet`.
    BodyId controller(Vec3 feet, float radius = 0.4f, float height = 1.8f, float skin = 0.02f) {
        ControllerDesc d;
        d.radius = radius;
        d.skinWidth = skin;
        d.height = height;
        d.center = {0, height * 0.5f, 0};
        d.position = feet + Vec3{0, 0.02f, 0};
        d.userValue = 77;
        std::string error;
        BodyId id = world->createController(d, &error);
        EXPECT_TRUE(id.valid()) << error;
        return id;
    }

    void run(float seconds) {
        for (int i = 0, n = int(seconds / kStep + 0.5f); i < n; ++i) world->step(kStep);
    }

    // Walks as a first-person script does: horizontal speed, a small push
    // down while grounded, gravity while airborne.
    void walk(BodyId c, Vec3 velocity, float seconds) {
        float vy = 0;
        for (int i = 0, n = int(seconds / kStep + 0.5f); i < n; ++i) {
            vy = world->isGrounded(c) ? -2.0f : vy - 9.81f * kStep;
            world->move(c, Vec3{velocity.x, vy, velocity.z} * kStep, kStep);
            world->step(kStep);
        }
    }
};

}  // namespace hh::test
