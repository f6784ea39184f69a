// The conventions of the scene data: y up, z forward, x right (left-handed);
// Euler angles in degrees applied about z, then x, then y; LookAt turns +z
// towards the target with y up. Then the parent chain: world and local values
// through a rotated, scaled parent, and reparenting.
#include <functional>
#include <utility>

#include "CoreFixture.h"

namespace hh::test {
namespace {

// Checks rotations and the transform chain against tables worked out by hand, with these axes as
// shared shorthand. The Euler tests use Quat alone and compare turned vectors, angles or whole
// rotations. The TransformTest cases build small hierarchies through make() in an empty scene,
// then set values on one side, local or world, and read them on the other. Most inputs are quarter
// turns, so that a wrong order or sign lands on a different axis instead of being slightly off.
const Vec3 X = Vec3::right(), Y = Vec3::up(), Z = Vec3::forward();

TEST(EulerTest, EachAngleTurnsTheAxesTheSceneDataExpects) {
    struct Case {
        Vec3 euler;
        Vec3 in, out;
    };
    const Case cases[] = {
        // Yaw: about y; 90 turns forward into right.
        {{0, 90, 0}, Z, X},
        {{0, 90, 0}, X, -Z},
        {{0, -90, 0}, Z, -X},
        {{0, 180, 0}, Z, -Z},
        // Pitch: about x; 90 looks down.
        {{90, 0, 0}, Z, -Y},
        {{90, 0, 0}, Y, Z},
        {{-90, 0, 0}, Z, Y},
        // Roll: about z.
        {{0, 0, 90}, X, Y},
        {{0, 0, 90}, Y, -X},
        {{0, 0, 90}, Z, Z},
        // Two angles at once tell the order: z first, then x, then y.
        {{90, 90, 0}, Y, X},
        {{90, 90, 0}, Z, -Y},
        {{0, 90, 90}, X, Y},
        {{90, 0, 90}, X, Z},
        {{90, 0, 90}, Z, -Y},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(near(Quat::euler(c.euler) * c.in, c.out))
            << "euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ") on (" << c.in.x << ", "
            << c.in.y << ", " << c.in.z << ")";
}

TEST(EulerTest, CombinedAnglesTurnAboutZThenXThenY) {
    const Vec3 angles{30, 45, 60};
    const Quat q = Quat::euler(angles);
    // The last vector has three different components, so a swapped or mirrored axis cannot hide
    // behind zeros.
    for (Vec3 v : {X, Y, Z, Vec3{1, -2, 0.5f}}) {
        // Each step turns the previous result about a fixed axis, not one carried along by the
        // earlier turns. Written as a product this is y * x * z, where the rightmost factor acts
        // first.
        Vec3 byHand = Quat::angleAxis(angles.z, Z) * v;
        byHand = Quat::angleAxis(angles.x, X) * byHand;
        byHand = Quat::angleAxis(angles.y, Y) * byHand;
        EXPECT_TRUE(near(q * v, byHand));
    }
}

TEST(EulerTest, EulerAnglesGivesBackTheAnglesInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // The pitches here stay less than 90 degrees from level, the range in which the angles come
    // back as given, apart from whole turns: -30 returns as 330 and 720 as 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{10, 20, 30}, {10, 20, 30}},       {{45, 135, 270}, {45, 135, 270}},
        {{80, 359, 1}, {80, 359, 1}}, {{300, 200, 100}, {300, 200, 100}}, {{275, 5, 355}, {275, 5, 355}},
        {{0, 90, 0}, {0, 90, 0}},     {{-30, -60, -90}, {330, 300, 270}}, {{0, 360, 720}, {0, 0, 0}},
        {{89, 10, 20}, {89, 10, 20}},
    };
    for (const Case& c : cases) {
        Vec3 got = Quat::euler(c.in).eulerAngles();
        EXPECT_TRUE(near(got, c.out, 2e-3f)) << "from (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
    }
}

TEST(EulerTest, EulerAnglesOfAnyRotationRebuildsTheSameRotation) {
    // Pitches past 90 and gimbal lock have other angles for the same rotation.
    const Vec3 cases[] = {
        {180, 0, 0}, {120, 30, 60},    {90, 30, 20}, {270, 45, 10},   {90, 0, 0},
        {-90, 0, 0}, {89.99f, 10, 20}, {90, 180, 0}, {135, 270, 315}, {33, 44, 55},
    };
    for (Vec3 e : cases) {
        Quat q = Quat::euler(e);
        Vec3 back = q.eulerAngles();
        // The range is half open: a full turn has to come back as 0, not 360.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Rotations are compared rather than angles, because {120, 30, 60} and {60, 210, 240} are
        // the same rotation and either would be a right answer.
        EXPECT_TRUE(sameRotation(Quat::euler(back), q, 1e-3f))
            << "from (" << e.x << ", " << e.y << ", " << e.z << ") back (" << back.x << ", " << back.y << ", "
            << back.z << ")";
    }
    // Looking straight down, yaw and roll fold into one yaw.
    EXPECT_TRUE(near(Quat::euler({90, 30, 20}).eulerAngles(), {90, 10, 0}, 2e-3f));
}

class TransformTest : public EngineTest {
  protected:
    void SetUp() override { emptyScene(); }
    // The values are set after the object is placed under its parent, so position, angles and
    // scale are relative to that parent.
    Transform& make(const char* name, Vec3 position = {}, Vec3 euler = {}, Vec3 scale = Vec3::one(),
                    Transform* parent = nullptr) {
        Transform& t = engine.scene()->create(name, parent).transform();
        t.setLocalPosition(position);
        t.setLocalEulerAngles(euler);
        t.setLocalScale(scale);
        return t;
    }
};

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTargetWithYUp) {
    const Vec3 from{1, 2, 3};
    const Vec3 offsets[] = {{0, 0, 5}, {3, 0, 0},      {0, 0, -2},    {-4, 0, 0.01f},
                            {1, 1, 1}, {-2, -1, 0.5f}, {0.5f, -3, -2}};
    // A turned parent makes lookAt convert its world result into a local rotation. The scale is
    // the same on all three axes, so it cannot skew directions.
    Transform& parent = make("Parent", {4, 0, -1}, {10, 70, 5}, {2, 2, 2});
    for (Transform* t :
         {&make("Eye", from), &make("Child", {0.3f, 0.1f, 0.2f}, {20, 40, 60}, Vec3::one(), &parent)}) {
        for (Vec3 offset : offsets) {
            // Taken from the current world position, so the expected direction is simply the
            // offset, for the child as well.
            Vec3 target = t->position() + offset;
            t->lookAt(target);
            SCOPED_TRACE(t->gameObject().name() + " towards (" + std::to_string(offset.x) + ", " +
                         std::to_string(offset.y) + ", " + std::to_string(offset.z) + ")");
            EXPECT_TRUE(near(t->forward(), offset.normalized()));
            // Forward alone leaves the roll open. A level right axis fixes it up to a half turn,
            // and up pointing above the horizon rules out the upside-down pose.
            EXPECT_NEAR(t->right().y, 0.0f, 1e-4f);  // no roll
            EXPECT_GT(t->up().y, 0.0f);
        }
    }
    // Straight up or down there is no horizon to keep, but forward still points there.
    Transform& eye = make("Up", from);
    eye.lookAt(from + Vec3{0, 5, 0});
    EXPECT_TRUE(near(eye.forward(), Y));
    eye.lookAt(from + Vec3{0, -5, 0});
    EXPECT_TRUE(near(eye.forward(), -Y));
    // A target at the eye itself leaves the rotation as it was.
    eye.lookAt(from);
    // Still the direction of the previous call.
    EXPECT_TRUE(near(eye.forward(), -Y));
}

TEST_F(TransformTest, LookAtAgreesWithTheEulerConvention) {
    struct Case {
        Vec3 towards;
        Vec3 euler;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 90, 0}},  {{-1, 0, 0}, {0, 270, 0}}, {{0, 0, -1}, {0, 180, 0}},
        {{0, -1, 1}, {45, 0, 0}}, {{1, 1, 0}, {-45, 90, 0}},
    };
    // The eye stays at the origin, so each `towards` is both the target point and the direction. A
    // target below gives a positive pitch, one above a negative pitch.
    Transform& eye = make("Eye");
    for (const Case& c : cases) {
        eye.lookAt(c.towards);
        EXPECT_TRUE(sameRotation(eye.rotation(), Quat::euler(c.euler)))
            << "towards (" << c.towards.x << ", " << c.towards.y << ", " << c.towards.z << ")";
    }
}

TEST_F(TransformTest, WorldPositionGoesThroughTheParentsScaleThenRotationThenPosition) {
    // Uneven scale with a quarter turn shows the order. Local {0, 0, 1} is scaled to {0, 0, 4},
    // turned to {4, 0, 0} and moved to {5, 2, 3}; turning before scaling would give {3, 2, 3}.
    Transform& house = make("House", {1, 2, 3}, {0, 90, 0}, {2, 3, 4});
    struct Case {
        Vec3 local, world;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 2, 3}}, {{1, 0, 0}, {1, 2, 1}},  // scaled to 2, then turned onto -z
        {{0, 1, 0}, {1, 5, 3}}, {{0, 0, 1}, {5, 2, 3}}, {{1, 1, 1}, {5, 5, 1}},
    };
    Transform& lamp = make("Lamp", {}, {}, Vec3::one(), &house);
    for (const Case& c : cases) {
        lamp.setLocalPosition(c.local);
        EXPECT_TRUE(near(lamp.position(), c.world))
            << "local (" << c.local.x << ", " << c.local.y << ", " << c.local.z << ")";
        EXPECT_TRUE(near(lamp.transformPoint({}), c.world));
        // Moved away first, so the local position checked below can only come from setPosition.
        lamp.setLocalPosition({9, 9, 9});
        lamp.setPosition(c.world);
        EXPECT_TRUE(near(lamp.localPosition(), c.local));
    }
    EXPECT_TRUE(near(lamp.lossyScale(), {2, 3, 4}));
    // The scales multiply axis by axis, 0.5 * 2, 1 * 3 and 2 * 4, as the lamp has no turn of its
    // own to mix the axes.
    lamp.setLocalScale({0.5f, 1, 2});
    EXPECT_TRUE(near(lamp.lossyScale(), {1, 3, 8}));

    // Two levels: the grandparent's turn carries the parent's offset.
    Transform& hall = make("Hall", {10, 0, 0}, {0, 180, 0});
    Transform& door = make("Door", {0, 0, 1}, {}, Vec3::one(), &hall);
    // The half turn makes the handle's {1, 0, 0} into {-1, 0, 0}, so from the door at {10, 0, -1}
    // it lands on {9, 0, -1}.
    Transform& handle = make("Handle", {1, 0, 0}, {}, Vec3::one(), &door);
    EXPECT_TRUE(near(door.position(), {10, 0, -1}));
    EXPECT_TRUE(near(handle.position(), {9, 0, -1}));
}

TEST_F(TransformTest, WorldRotationComposesWithTheParents) {
    Transform& house = make("House", {1, 2, 3}, {0, 90, 0}, {2, 2, 2});
    Transform& lamp = make("Lamp", {}, {0, 90, 0}, Vec3::one(), &house);
    EXPECT_TRUE(near(lamp.forward(), -Z));
    EXPECT_TRUE(sameRotation(lamp.rotation(), Quat::euler({0, 180, 0})));
    EXPECT_TRUE(near(lamp.eulerAngles(), {0, 180, 0}, 2e-3f));

    // The local pitch acts first and the house's yaw second: up goes from y to z and then to x,
    // while forward goes to -y, which the yaw leaves alone.
    lamp.setLocalEulerAngles({90, 0, 0});
    EXPECT_TRUE(near(lamp.forward(), -Y));
    EXPECT_TRUE(near(lamp.up(), X));

    // To face world forward under a parent turned by 90, the local yaw must be -90, which takes z
    // to -x. Likewise a world yaw of 45 below is a local -45, read back as 315.
    lamp.setRotation(Quat::identity());
    EXPECT_TRUE(near(lamp.forward(), Z));
    EXPECT_TRUE(near(lamp.localRotation() * Z, -X));
    lamp.setEulerAngles({0, 45, 0});
    EXPECT_TRUE(near(lamp.localEulerAngles(), {0, 315, 0}, 2e-3f));

    // rotate() turns about a world axis.
    lamp.setRotation(Quat::identity());
    lamp.rotate(Y, 90);
    EXPECT_TRUE(near(lamp.forward(), X));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    struct Case {
        bool worldStays;
        Vec3 localPosition, worldPosition;
        float localYaw, worldYaw;
    };
    // World stays: {5, 0, 0} less the box's {1, 2, 3} is {4, -2, -3}; turned back by 90 it is {3,
    // -2, 4}, and halved {1.5, -1, 2}. Local stays: {5, 0, 0} doubles to 10, turns onto -z and
    // ends at {1, 2, -7}.
    const Case cases[] = {
        {true, {1.5f, -1, 2}, {5, 0, 0}, 300, 30},
        {false, {5, 0, 0}, {1, 2, -7}, 30, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldStays ? "world stays" : "local stays");
        Transform& box = make("Box", {1, 2, 3}, {0, 90, 0}, {2, 2, 2});
        Transform& key = make("Key", {5, 0, 0}, {0, 30, 0});
        key.setParent(&box, c.worldStays);
        EXPECT_EQ(key.parent(), &box);
        EXPECT_EQ(box.childCount(), 1u);
        EXPECT_EQ(engine.scene()->find("Box/Key"), &key.gameObject());
        EXPECT_TRUE(near(key.localPosition(), c.localPosition));
        EXPECT_TRUE(near(key.position(), c.worldPosition));
        EXPECT_TRUE(near(key.localEulerAngles(), {0, c.localYaw, 0}, 2e-3f));
        EXPECT_TRUE(near(key.eulerAngles(), {0, c.worldYaw, 0}, 2e-3f));

        // Back to the root: with worldStays the world pose survives the trip.
        key.setParent(nullptr, true);
        EXPECT_EQ(box.childCount(), 0u);
        EXPECT_EQ(engine.scene()->find("/Key"), &key.gameObject());
        EXPECT_TRUE(near(key.position(), c.worldPosition));
        // At the root there is no parent to go through, so local and world position agree.
        EXPECT_TRUE(near(key.localPosition(), c.worldPosition));
        EXPECT_TRUE(near(key.eulerAngles(), {0, c.worldYaw, 0}, 2e-3f));
        engine.scene()->destroy(box.gameObject());
        // The key is back at the root and does not go with the box. Both must be gone before the
        // next pass looks up the same names.
        engine.scene()->destroy(key.gameObject());
        frames(1);
    }
}

TEST_F(TransformTest, SetParentRefusesToMakeACycle) {
    Transform& a = make("A");
    Transform& b = make("B", {}, {}, Vec3::one(), &a);
    Transform& c = make("C", {}, {}, Vec3::one(), &b);
    // First a descendant, then the object itself as parent. Both are refused without touching the
    // tree, so A stays the single root and the chain below it holds.
    a.setParent(&c);
    a.setParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_TRUE(c.isChildOf(a));
    EXPECT_EQ(&c.root(), &a);
    EXPECT_EQ(engine.scene()->roots().size(), 1u);
}

TEST_F(TransformTest, EveryChangeCountsInItsOwnSceneOnly) {
    Transform& a = make("A");
    Transform& b = make("B");
    // A second engine with its own scene, so a counter shared between scenes would show.
    Engine other;
    Scene elsewhere(other, "elsewhere");
    Transform& far = elsewhere.create("Far").transform();
    const Scene& here = *engine.scene();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"local position",
         [&] {
             a.setLocalPosition({1, 2, 3});
         }},
        {"world position",
         [&] {
             a.setPosition({0, 1, 0});
         }},
        {"rotation",
         [&] {
             a.setEulerAngles({0, 45, 0});
         }},
        {"scale",
         [&] {
             a.setLocalScale({2, 2, 2});
         }},
        {"new parent", [&] { b.setParent(&a); }},
    };
    for (const auto& [what, change] : changes) {
        const uint64_t before = here.transformChanges();
        const uint64_t farBefore = elsewhere.transformChanges();
        change();
        // Only growth is required, not a step of one, so a setter may count more than once.
        EXPECT_GT(here.transformChanges(), before) << what;
        EXPECT_EQ(elsewhere.transformChanges(), farBefore) << what;
    }
    const uint64_t before = here.transformChanges();
    // The same in the other direction: a change elsewhere leaves this scene's count alone.
    far.setLocalPosition({5, 0, 0});
    EXPECT_EQ(here.transformChanges(), before);
}

}  // namespace
}  // namespace hh::test
