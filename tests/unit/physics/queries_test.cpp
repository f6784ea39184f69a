// Ray, sphere and overlap queries in a small room.
#include "PhysicsFixture.h"

namespace hh::test {
namespace {

// Along +z from the origin: a hint zone at z = 2, a wall with its face at
// z = 4, a crate behind it at z = 7.
struct Queries : PhysicsFixture {
    BodyId ground, zone, wall, crate, pillar;
    void SetUp() override {
        ground = floor();
        zone = box({0, 1, 2}, {3, 2, 1}, BodyKind::Static, true, 1);
        wall = box({0, 1.5f, 4.25f}, {3, 3, 0.5f}, BodyKind::Static, false, 2);
        crate = box({0, 0.5f, 7}, {1, 1, 1}, BodyKind::Dynamic, false, 3);
        pillar = box({5, 1.5f, 0}, {1, 3, 1}, BodyKind::Static, false, 4);
        run(0.5f);
    }
};

struct RayCase {
    const char* name;
    Vec3 origin, direction;
    float maxDistance;
    int expected;  // 0 none, 2 wall, 3 crate, 4 pillar, 5 floor
    float distance;
};

class Rays : public Queries, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Rays, FirstSolidBodyAlongTheRay) {
    const RayCase& c = GetParam();
    auto hit = world->raycast(c.origin, c.direction, c.maxDistance);
    if (c.expected == 0) {
        EXPECT_FALSE(hit.has_value()) << "hit user " << hit->userValue;
        return;
    }
    ASSERT_TRUE(hit.has_value());
    BodyId want = c.expected == 5 ? ground : (c.expected == 2 ? wall : c.expected == 3 ? crate : pillar);
    EXPECT_EQ(hit->body, want);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(distance(hit->point, c.origin + c.direction.normalized() * c.distance), 0, 1e-3f);
    EXPECT_LT(dot(hit->normal, c.direction), 0) << "the normal faces the ray";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rays,
    ::testing::Values(RayCase{"throughTheZoneToTheWall", {0, 1, 0}, {0, 0, 1}, kInfiniteDistance, 2, 4},
                      RayCase{"shortOfTheWall", {0, 1, 0}, {0, 0, 1}, 3.9f, 0, 0},
                      RayCase{"unnormalisedDirection", {0, 1, 0}, {0, 0, 5}, 10, 2, 4},
                      RayCase{"fromInsideTheWall", {0, 0.5f, 4.25f}, {0, 0, 1}, kInfiniteDistance, 3, 2.25f},
                      RayCase{"down", {5, 5, 0}, {0, -1, 0}, kInfiniteDistance, 4, 2},
                      RayCase{"downOnTheFloor", {-3, 5, -3}, {0, -1, 0}, kInfiniteDistance, 5, 5},
                      RayCase{"outOfTheWorld", {0, 1, 0}, {0, 0, -1}, kInfiniteDistance, 0, 0},
                      RayCase{"zeroDirection", {0, 1, 0}, {0, 0, 0}, 10, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, RayFromTheCameraInsideTheCapsuleReachesWhatIsInFront) {
    ControllerDesc d;
    d.radius = 0.4f;
    d.height = 1.8f;
    d.center = {0, 0.9f, 0};
    d.position = {0, 0.02f, 8.5f};
    BodyId player = world->createController(d);
    Vec3 eye{0, 0.6f, 8.5f};  // inside the capsule
    auto hit = world->raycast(eye, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, crate);
    EXPECT_NEAR(hit->distance, 1.0f, 1e-3f);
    // From outside, the capsule is solid: it blocks a sight line.
    auto sight = world->raycast({0, 1, 10.5f}, {0, 0, -1});
    ASSERT_TRUE(sight);
    EXPECT_EQ(sight->body, player);
    EXPECT_NEAR(sight->distance, 1.6f, 1e-3f);
}

TEST_F(Queries, FilterIgnoresABodyAndLayersAndCanSeeTriggers) {
    QueryFilter skipWall;
    skipWall.ignore = wall;
    auto hit = world->raycast({0, 0.5f, 0}, Vec3::forward(), kInfiniteDistance, skipWall);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, crate);

    QueryFilter zones;
    zones.includeTriggers = true;
    hit = world->raycast({0, 1, 0}, Vec3::forward(), kInfiniteDistance, zones);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, zone);

    BodyDesc d;
    d.shapes = {ShapeDesc::box({1, 1, 1})};
    d.position = {0, 1, 1};
    d.layer = 5;
    world->createBody(d);
    QueryFilter noLayer5;
    noLayer5.layerMask = ~(1u << 5);
    EXPECT_EQ(world->raycast({0, 1, 0}, Vec3::forward(), 10, noLayer5)->body, wall);
    EXPECT_NE(world->raycast({0, 1, 0}, Vec3::forward(), 10)->body, wall);
}

TEST_F(Queries, SphereCastFindsTheGroundBelowAndSkipsTheCasterAndZones) {
    ControllerDesc d;
    d.radius = 0.4f;
    d.height = 1.8f;
    d.center = {0, 0.9f, 0};
    d.position = {0, 0.02f, 2};  // standing in the hint zone
    BodyId player = world->createController(d);
    QueryFilter self;
    self.ignore = player;
    // As the walking script probes: from the body's centre, its radius, over half its height.
    auto hit = world->sphereCast({0, 0.92f, 2}, 0.4f, {0, -1, 0}, 0.9f, self);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, ground);
    EXPECT_NEAR(hit->distance, 0.52f, 0.01f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0, 0.01f);

    auto ahead = world->sphereCast({0, 1, 0}, 0.5f, Vec3::forward(), kInfiniteDistance, self);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->body, wall);
    EXPECT_NEAR(ahead->distance, 3.5f, 0.01f);
    EXPECT_FALSE(world->sphereCast({0, 1, 0}, 0.5f, Vec3::forward(), 3.0f, self).has_value());
}

// Bullet's own sweep reports a sphere it starts inside at distance 0 for
// some origins (this is one): the cast must go on to what is above.
TEST_F(Queries, SphereCastFromInsideABodyReachesWhatIsBeyond) {
    BodyDesc head;
    head.shapes = {ShapeDesc::sphere(0.5f)};
    head.position = {-5, 1, -5};
    world->createBody(head);
    BodyId ceiling = box({-5, 3.5f, -5}, {2, 1, 2});
    auto hit = world->sphereCast({-4.95f, 0.7f, -4.98f}, 0.1f, Vec3::up(), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, ceiling);
    EXPECT_NEAR(hit->distance, 2.2f, 0.01f);
}

TEST_F(Queries, OverlapSphereListsTouchingBodiesInIdOrder) {
    auto ids = world->overlapSphere({0, 0.5f, 5.5f}, 1.2f);
    // The wall (face 4, back 4.5), the crate (from 6.5) and the floor.
    std::vector<BodyId> want{ground, wall, crate};
    EXPECT_EQ(ids, want);
    QueryFilter zones;
    zones.includeTriggers = true;
    EXPECT_EQ(world->overlapSphere({0, 1, 2}, 0.2f, zones), std::vector<BodyId>{zone});
    EXPECT_TRUE(world->overlapSphere({0, 1, 2}, 0.2f).empty());
}

TEST_F(Queries, MovedBodiesAreFoundBeforeTheNextStep) {
    world->setPosition(pillar, {0, 1.5f, 1});
    auto hit = world->raycast({0, 1, 0}, Vec3::forward());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, pillar);
    // Turned a quarter about y, the wall runs along z from 2.75 to 5.75.
    world->setRotation(wall, Quat::angleAxis(90, Vec3::up()));
    hit = world->raycast({0, 1, 2.5f}, Vec3::forward());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, wall);
    EXPECT_NEAR(hit->distance, 0.25f, 1e-3f);
}

TEST_F(Queries, StaticMeshIsHitOnItsTriangles) {
    // A ramp of two triangles from z = 10 to 12, rising 1 m.
    BodyDesc d;
    d.shapes = {ShapeDesc::mesh({{-1, 0, 10}, {1, 0, 10}, {1, 1, 12}, {-1, 1, 12}}, {0, 1, 2, 0, 2, 3})};
    BodyId ramp = world->createBody(d);
    auto hit = world->raycast({0, 5, 11}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, ramp);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
}

// The same cast, again and again, answers for what is there now.
TEST_F(Queries, TheSameSphereCastSeesWhatMovedIntoItsWay) {
    const Vec3 from{2, 2, 0}, down{0, -1, 0};
    auto hitAt = [&]() {
        auto h = world->sphereCast(from, 0.2f, down, 5.0f);
        return h ? h->distance : -1.0f;
    };
    EXPECT_NEAR(hitAt(), 1.8f, 0.01f);
    EXPECT_NEAR(hitAt(), 1.8f, 0.01f);
    BodyId step = box({2, 0.25f, 0}, {1, 0.5f, 1});
    EXPECT_NEAR(hitAt(), 1.3f, 0.01f) << "a body made in the way";
    world->setPosition(step, {2, 0.5f, 0});
    EXPECT_NEAR(hitAt(), 1.05f, 0.01f) << "moved up";
    world->setEnabled(step, false);
    EXPECT_NEAR(hitAt(), 1.8f, 0.01f) << "taken away";
    world->setEnabled(step, true);
    world->removeBody(step);
    EXPECT_NEAR(hitAt(), 1.8f, 0.01f) << "removed";
    BodyId falling = box({2, 1.2f, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Dynamic);
    EXPECT_NEAR(hitAt(), 0.35f, 0.02f);
    world->step(kStep);
    world->step(kStep);
    EXPECT_GT(hitAt(), 0.36f) << "a falling crate is followed";
    world->removeBody(falling);
}

// A fan of rays is answered as the rays one by one would be, to the bit:
// in a cluttered corner (turned boxes, round shapes, a compound, a ramp, a
// body that has moved, a zone, the player's capsule, which the rays from
// its inside pass), from many origins, with and without a filter.
TEST_F(Queries, AFanOfRaysAnswersAsEachRayAlone) {
    BodyDesc turned;
    turned.shapes = {ShapeDesc::box({2, 1, 0.3f})};
    turned.position = {1.2f, 0.9f, 1.1f};
    turned.rotation = Quat::angleAxis(33, Vec3::up());
    world->createBody(turned);
    BodyDesc round;
    round.shapes = {ShapeDesc::sphere(0.35f)};
    round.position = {-0.8f, 0.9f, 0.6f};
    world->createBody(round);
    BodyDesc post;
    post.shapes = {ShapeDesc::capsule(0.2f, 1.6f)};
    post.position = {0.4f, 0.8f, -0.9f};
    world->createBody(post);
    BodyDesc frame;  // a doorway: two jambs and a lintel
    frame.shapes = {ShapeDesc::box({0.2f, 2, 0.2f}, {-0.6f, 0, 0}),
                    ShapeDesc::box({0.2f, 2, 0.2f}, {0.6f, 0, 0}),
                    ShapeDesc::box({1.4f, 0.2f, 0.2f}, {0, 1, 0})};
    frame.position = {-1.5f, 1, -1.2f};
    frame.rotation = Quat::angleAxis(-20, Vec3::up());
    world->createBody(frame);
    BodyDesc ramp;
    ramp.shapes = {ShapeDesc::mesh({{-2, 0, 2}, {-1, 0, 2}, {-1, 1, 3}, {-2, 1, 3}}, {0, 1, 2, 0, 2, 3})};
    world->createBody(ramp);
    world->setPosition(crate, {0.9f, 0.5f, 2.6f});  // moved since the last step
    BodyId player = controller({0.1f, 0, 0.2f});
    QueryFilter all, zones, notThePlayer;
    zones.includeTriggers = true;
    notThePlayer.ignore = player;
    std::vector<Vec3> ways;
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * 30.0f * kDegToRad;
        ways.push_back({std::sin(a), 0, std::cos(a)});
    }
    ways.push_back(Vec3::up());
    ways.push_back(Vec3{0.3f, -1, 0.2f}.normalized());
    ways.push_back({});
    int hits = 0;
    for (float x = -2.5f; x <= 2.5f; x += 0.45f)
        for (float z = -2.5f; z <= 3.5f; z += 0.45f)
            for (float y : {0.45f, 0.92f, 1.6f})
                for (float reach : {0.7f, 2.5f})
                    for (const QueryFilter* f : {&all, &zones, &notThePlayer}) {
                        const Vec3 origin{x, y, z};
                        auto fan = world->raycastFan(origin, ways, reach, *f);
                        ASSERT_EQ(fan.size(), ways.size());
                        for (size_t i = 0; i < ways.size(); ++i) {
                            auto one = world->raycast(origin, ways[i], reach, *f);
                            ASSERT_EQ(fan[i].has_value(), one.has_value())
                                << "from " << x << " " << y << " " << z << ", ray " << i;
                            if (!one) continue;
                            ++hits;
                            EXPECT_EQ(fan[i]->body, one->body);
                            EXPECT_EQ(fan[i]->distance, one->distance);
                            EXPECT_EQ(fan[i]->point, one->point);
                            EXPECT_EQ(fan[i]->normal, one->normal);
                        }
                    }
    EXPECT_GT(hits, 5000) << "the corner is meant to be cluttered";
}

}  // namespace
}  // namespace hh::test
