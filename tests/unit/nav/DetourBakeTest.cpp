// Baking the navigation mesh from boxes and triangle meshes, and the queries
// on it: nearest point, point on mesh, path and reachability.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavFixtures.h"
#include "platform/nav/detour/DetourNavWorld.h"

namespace hh {
namespace {

using namespace navtest;

std::unique_ptr<NavWorld> baked(const NavBakeInput& in) {
    auto world = createDetourNavWorld();
    NavBakeResult r = world->bake(in);
    EXPECT_TRUE(r.ok) << r.error;
    return world;
}

struct BadInput {
    const char* label;
    std::function<void(NavBakeInput&)> spoil;
    const char* mustMention;  // the error names the place and the reason
};
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.label;
}

class BakeErrors : public testing::TestWithParam<BadInput> {};

TEST_P(BakeErrors, NameTheProblemAndKeepThePreviousMesh) {
    auto world = baked(walledRoom());
    NavBakeInput in = walledRoom();
    GetParam().spoil(in);
    NavBakeResult r = world->bake(in);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(GetParam().mustMention), std::string::npos) << r.error;
    // The failed bake left the old mesh in place.
    EXPECT_TRUE(world->hasMesh());
    EXPECT_TRUE(world->isOnMesh({-5, 0, -5}));
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Nav, BakeErrors,
    testing::Values(
        BadInput{"Empty", [](NavBakeInput& in) { in = {}; }, "no walkable geometry"},
        BadInput{"OnlyObstacles", [](NavBakeInput& in) { in.boxes[0].surface = NavSurface::Obstacle; },
                 "no walkable geometry"},
        BadInput{"FloorTooSteep",
                 [](NavBakeInput& in) {
                     // Rises 60 degrees towards +z.
                     in.boxes.clear();
                     in.meshes.push_back(
                         {{{0, 0, 0}, {0, 1.732f, 1}, {1, 0, 0}}, {0, 1, 2}, NavSurface::Walkable, ""});
                 },
                 "no walkable geometry"},
        BadInput{"NaNCentre", [](NavBakeInput& in) { in.boxes[1].centre.y = kNaN; },
                 "box 1 \"wall\": centre"},
        BadInput{"ZeroSize", [](NavBakeInput& in) { in.boxes[1].size.z = 0; }, "box 1 \"wall\": size"},
        BadInput{"ZeroRotation",
                 [](NavBakeInput& in) {
                     in.boxes[0].rotation = {0, 0, 0, 0};
                 },
                 "box 0 \"floor\": rotation"},
        BadInput{"IndexOutOfRange",
                 [](NavBakeInput& in) {
                     in.meshes.push_back(
                         {{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 3}, NavSurface::Walkable, "rug"});
                 },
                 "mesh 0 \"rug\": index 2 (triangle 0) is 3"},
        BadInput{"PartTriangle",
                 [](NavBakeInput& in) {
                     in.meshes.push_back({{{0, 0, 0}, {0, 0, 1}}, {0, 1}, NavSurface::Walkable, ""});
                 },
                 "mesh 0: 2 indices"},
        BadInput{"TooLarge", [](NavBakeInput& in) { in.boxes.push_back(floorSlab(500, 500, 520, 520)); },
                 "level too large"},
        BadInput{"TooTall", [](NavBakeInput& in) { in.boxes.push_back(floorSlab(0, 0, 1, 1, 1000)); },
                 "level too large"},
        BadInput{"NegativeRadius", [](NavBakeInput& in) { in.settings.agentRadius = -1; }, "agent radius"},
        BadInput{"SlopeOutOfRange", [](NavBakeInput& in) { in.settings.maxSlope = 90; }, "maximum slope"},
        BadInput{"FloorNarrowerThanAgent", [](NavBakeInput& in) { in.boxes = {floorSlab(0, 0, 0.6f, 10)}; },
                 "no walkable area"},
        BadInput{"CeilingLowerThanAgent",
                 [](NavBakeInput& in) {
                     in.boxes = {floorSlab(0, 0, 10, 10), floorSlab(0, 0, 10, 10, 1.5f, "ceiling")};
                     in.boxes[1].surface = NavSurface::Obstacle;
                 },
                 "no walkable area"}),
    [](const testing::TestParamInfo<BadInput>& i) { return i.param.label; });

TEST(NavBake, AFreshWorldHasNoMeshAndFindsNothing) {
    auto world = createDetourNavWorld();
    EXPECT_FALSE(world->hasMesh());
    EXPECT_FALSE(world->nearestPoint({0, 0, 0}, {10, 10, 10}));
    EXPECT_FALSE(world->findPath({0, 0, 0}, {1, 0, 1}).found);
    NavAddResult add = world->addAgent({});
    EXPECT_FALSE(add.ok());
    EXPECT_NE(add.error.find("no navigation mesh"), std::string::npos) << add.error;
}

// The same query asked again gets the answer of the mesh as it is now,
// however the mesh changed in between: a bake, a mesh put back from its
// bytes, a change baked beside the game.
TEST(NavBake, QueriesAskedAgainFollowEachChangeOfTheMesh) {
    auto world = baked(walledRoom());
    const std::string walled = world->bakedBytes();
    ASSERT_FALSE(walled.empty());
    const Vec3 south{-6, 0, -3}, north{-6, 0, 3}, onTheWall{-2, 0, 0};
    auto roundTheWall = [&] {
        NavPath p = world->findPath(south, north);
        EXPECT_TRUE(p.found && p.complete);
        return p.length > 20.0f;
    };
    // Standing on the wall's line: the nearest floor lies beside the wall.
    auto besideTheWall = [&] {
        auto at = world->nearestPoint(onTheWall, {1, 1, 1});
        EXPECT_TRUE(at);
        return at && std::abs(at->z) > 0.3f;
    };
    NavBakeInput open;
    open.boxes.push_back(floorSlab(-10, -10, 10, 10));
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_TRUE(roundTheWall());
        EXPECT_TRUE(besideTheWall());
    }
    ASSERT_TRUE(world->bake(open).ok);
    EXPECT_FALSE(roundTheWall()) << "a bake kept the old mesh's path";
    EXPECT_FALSE(besideTheWall()) << "a bake kept the old mesh's nearest point";
    ASSERT_TRUE(world->loadBaked(walledRoom(), walled));
    EXPECT_TRUE(roundTheWall()) << "a mesh put back from its bytes kept the path before it";
    EXPECT_TRUE(besideTheWall());
    ASSERT_TRUE(world->rebake(open).ok);
    for (int i = 0; i < 60 && world->rebakePending(); ++i) world->update(kFrame);
    ASSERT_FALSE(world->rebakePending());
    EXPECT_FALSE(roundTheWall()) << "a change baked beside the game kept the path before it";
    EXPECT_FALSE(besideTheWall());
}

// What counts as floor: tops of walkable boxes and up-facing triangles;
// never the top of an obstacle, however low, nor the inside of a solid box.
struct FloorCase {
    const char* label;
    NavBox extra;
    Vec3 probe;
    bool floor;
};
void PrintTo(const FloorCase& c, std::ostream* os) {
    *os << c.label;
}

class Floors : public testing::TestWithParam<FloorCase> {};

TEST_P(Floors, AreWhereTheGeometrySays) {
    NavBakeInput in;
    in.boxes.push_back(floorSlab(-10, -10, 10, 10));
    in.boxes.push_back(GetParam().extra);
    auto world = baked(in);
    EXPECT_EQ(world->isOnMesh(GetParam().probe, 0.25f), GetParam().floor);
}

INSTANTIATE_TEST_SUITE_P(
    Nav, Floors,
    testing::Values(FloorCase{"WalkableCrateTop",
                              boxFromTo({-2, 0, -2}, {2, 0.3f, 2}, NavSurface::Walkable),
                              {0, 0.3f, 0},
                              true},
                    FloorCase{"LowObstacleTop", obstacle({-2, 0, -2}, {2, 0.3f, 2}), {0, 0.3f, 0}, false},
                    FloorCase{"FloorBesideLowObstacle", obstacle({-2, 0, -2}, {2, 0.3f, 2}), {4, 0, 0}, true},
                    FloorCase{"TallObstacleTop", obstacle({-2, 0, -2}, {2, 3, 2}), {0, 3, 0}, false},
                    // A tall solid box must not hide a floor inside it.
                    FloorCase{"InsideTallWalkableBox",
                              boxFromTo({-3, 0, -3}, {3, 3, 3}, NavSurface::Walkable),
                              {0, 0, 0},
                              false},
                    FloorCase{"OnTallWalkableBox",
                              boxFromTo({-3, 0, -3}, {3, 3, 3}, NavSurface::Walkable),
                              {0, 3, 0},
                              true},
                    FloorCase{"UnderHighShelf", obstacle({-3, 2.5f, -3}, {3, 2.7f, 3}), {0, 0, 0}, true},
                    FloorCase{"UnderLowShelf", obstacle({-3, 1.2f, -3}, {3, 1.4f, 3}), {0, 0, 0}, false}),
    [](const testing::TestParamInfo<FloorCase>& i) { return i.param.label; });

TEST(NavBake, TrianglesFacingUpAreFloorAndOthersAreNot) {
    // Two 6 x 6 m squares at y = 1 on stilts of nothing: one wound to face up
    // (clockwise seen from above), one wound to face down.
    auto square = [](float x0, bool up) {
        NavTriangleMesh m;
        m.vertices = {{x0, 1, 0}, {x0, 1, 6}, {x0 + 6, 1, 6}, {x0 + 6, 1, 0}};
        m.indices = up ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
        return m;
    };
    NavBakeInput in;
    in.meshes = {square(0, true), square(10, false)};
    auto world = baked(in);
    EXPECT_TRUE(world->isOnMesh({3, 1, 3}));
    EXPECT_FALSE(world->isOnMesh({13, 1, 3}));
}

TEST(NavBake, NearestPointLandsOnTheFloorBesideAnObstacle) {
    NavBakeInput in;
    in.boxes = {floorSlab(-10, -10, 10, 10), obstacle({-1, 0, -1}, {1, 2, 1}, "fridge")};
    auto world = baked(in);
    auto p = world->nearestPoint({0, 1, 0}, {4, 4, 4});
    ASSERT_TRUE(p);
    // Just outside the fridge, kept off it by the agent radius.
    float side = std::max(std::abs(p->x), std::abs(p->z));
    EXPECT_NEAR(side, 1.4f, 0.25f);
    EXPECT_NEAR(p->y, 0, 0.15f);
    EXPECT_FALSE(world->nearestPoint({0, 5, 0}, {0.5f, 0.5f, 0.5f}));
}

TEST(NavBake, StoreysAboveEachOtherAreSeparateFloors) {
    auto world = baked(twoStoreys());
    // The same spot on either storey is on the mesh; between them it is not.
    EXPECT_TRUE(world->isOnMesh({7, 0, 6}));
    EXPECT_TRUE(world->isOnMesh({7, 3, 6}));
    EXPECT_FALSE(world->isOnMesh({7, 1.5f, 6}));
    auto low = world->nearestPoint({7, 0.5f, 6}, kNavQuerySnap),
         high = world->nearestPoint({7, 2.6f, 6}, kNavQuerySnap);
    ASSERT_TRUE(low && high);
    EXPECT_NEAR(low->y, 0, 0.15f);
    EXPECT_NEAR(high->y, 3, 0.15f);
}

struct Climb {
    const char* label;
    std::function<void(NavBakeInput&)> build;
};
void PrintTo(const Climb& c, std::ostream* os) {
    *os << c.label;
}

class StoreyLinks : public testing::TestWithParam<Climb> {};

TEST_P(StoreyLinks, MakeTheUpperFloorReachable) {
    NavBakeInput in;
    GetParam().build(in);
    auto world = baked(in);
    Vec3 from{-8, 0, 8}, to{8, 3, 8};
    NavPath p = world->findPath(from, to);
    ASSERT_TRUE(p.found);
    EXPECT_TRUE(p.complete);
    EXPECT_NEAR(p.points.back().y, 3, 0.15f);
    // The way up runs along the south edge, longer than the straight line.
    EXPECT_GT(p.length, distance(from, to) + 2.0f);
    EXPECT_LT(p.length, 40.0f);
}

INSTANTIATE_TEST_SUITE_P(Nav, StoreyLinks,
                         testing::Values(Climb{"Ramp", [](NavBakeInput& in) { in = twoStoreys(); }},
                                         Climb{"Stairs",
                                               [](NavBakeInput& in) {
                                                   in = twoStoreys();
                                                   in.boxes.pop_back();  // no ramp
                                                   // 15 steps of 0.2 m rise, 0.3 m run, ending at x = 4.
                                                   for (int i = 0; i < 15; ++i) {
                                                       float x1 = 4.0f - 0.3f * (14 - i);
                                                       in.boxes.push_back(boxFromTo({x1 - 0.3f, 0, 0},
                                                                                    {x1, 0.2f * (i + 1), 2},
                                                                                    NavSurface::Walkable));
                                                   }
                                               }}),
                         [](const testing::TestParamInfo<Climb>& i) { return i.param.label; });

TEST(NavBake, UpperFloorWithoutAWayUpIsUnreachable) {
    NavBakeInput in = twoStoreys();
    in.boxes.pop_back();  // no ramp
    auto world = baked(in);
    NavPath p = world->findPath({-8, 0, 8}, {8, 3, 8});
    ASSERT_TRUE(p.found);
    EXPECT_FALSE(p.complete);
    EXPECT_NEAR(p.points.back().y, 0, 0.15f);  // it ends on the ground floor
}

TEST(NavBake, PathQueryMeasuresTheWayRoundAWall) {
    auto world = baked(walledRoom());
    // Open floor: the path is the straight line.
    NavPath open = world->findPath({-8, 0, -5}, {8, 0, -5});
    ASSERT_TRUE(open.found && open.complete);
    EXPECT_NEAR(open.length, 16, 0.2f);
    // Through the gap at the east end, round the wall's end kept 0.4 m off
    // it by the agent radius: corners near (6.4, -0.6) and (6.4, 0.6).
    Vec3 from{-6, 0, -3}, to{-6, 0, 3};
    NavPath round = world->findPath(from, to);
    ASSERT_TRUE(round.found && round.complete);
    float expected = 2 * std::hypot(12.4f, 2.4f) + 1.2f;
    EXPECT_NEAR(round.length, expected, 0.5f);
    for (size_t i = 1; i < round.points.size(); ++i) {
        Vec3 a = round.points[i - 1], b = round.points[i];
        if ((a.z < 0) != (b.z < 0)) {  // the leg that crosses the wall's line does so in the gap
            float x = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
            EXPECT_GT(x, 6.0f);
        }
    }
}

struct WallCase {
    const char* label;
    NavBox wall;
};
void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.label;
}

class Walls : public testing::TestWithParam<WallCase> {};

TEST_P(Walls, BlockTheWayAcrossThem) {
    NavBakeInput in;
    in.boxes = {floorSlab(-10, -10, 10, 10), GetParam().wall};
    auto world = baked(in);
    // Both ends lie either side of the wall, which leaves a gap only at its east end.
    NavPath p = world->findPath({-6, 0, -3}, {-6, 0, 3});
    ASSERT_TRUE(p.found && p.complete);
    EXPECT_GT(p.length, 20.0f);
}

NavBox yawedWall() {
    NavBox b = obstacle({-10, 0, -0.1f}, {6, 3, 0.1f}, "yawed");
    b.rotation = Quat::angleAxis(20, Vec3::up());
    b.centre = {-2, 1.5f, 0};
    return b;
}

INSTANTIATE_TEST_SUITE_P(Nav, Walls,
                         testing::Values(WallCase{"Partition6cm", obstacle({-10, 0, -0.03f}, {6, 3, 0.03f})},
                                         WallCase{"YawedWall", yawedWall()},
                                         WallCase{
                                             "WalkableWallTooHighToClimb",
                                             boxFromTo({-10, 0, -0.1f}, {6, 3, 0.1f}, NavSurface::Walkable)}),
                         [](const testing::TestParamInfo<WallCase>& i) { return i.param.label; });

TEST(NavBake, ReachabilityOfEveryRoomOfAGridHouse) {
    // Four rooms of 8 x 8 m with doorways, and a closed box room with none.
    NavBakeInput in;
    in.boxes.push_back(floorSlab(-8, -8, 8, 8));
    in.boxes.push_back(floorSlab(20, 20, 26, 26, 0, "shed"));
    auto wallX = [&](float x, float z0, float z1) {
        in.boxes.push_back(obstacle({x - 0.1f, 0, z0}, {x + 0.1f, 3, z1}));
    };
    auto wallZ = [&](float z, float x0, float x1) {
        in.boxes.push_back(obstacle({x0, 0, z - 0.1f}, {x1, 3, z + 0.1f}));
    };
    wallX(0, -8, -5), wallX(0, -3, 3), wallX(0, 5, 8);
    wallZ(0, -8, -5), wallZ(0, -3, 3), wallZ(0, 5, 8);
    auto world = baked(in);
    Vec3 rooms[] = {{-4, 0, -4}, {4, 0, -4}, {-4, 0, 4}, {4, 0, 4}};
    for (Vec3 a : rooms)
        for (Vec3 b : rooms) {
            NavPath p = world->findPath(a, b);
            EXPECT_TRUE(p.found && p.complete) << "from " << a.x << "," << a.z << " to " << b.x << "," << b.z;
        }
    NavPath shed = world->findPath(rooms[0], {23, 0, 23});
    EXPECT_TRUE(shed.found);
    EXPECT_FALSE(shed.complete);
    EXPECT_FALSE(world->findPath(rooms[0], {100, 0, 100}).found);  // nowhere near the mesh
}

}  // namespace
}  // namespace hh
