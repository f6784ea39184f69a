// Scene objects in a stepped Bullet world: bodies follow transforms and back,
// events reach behaviours after the step, queries return scene objects.
#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "platform/input/InputEvents.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"

namespace hh::testing {
namespace {

// Builds small scenes in a Bridge, steps them and checks what physics and scripts tell each other.
// A test makes objects with a setup lambda that adds colliders, bodies and a BridgeRecorder,
// advances time with frames() or run(), then compares transforms, query hits or the recorder's
// list of event strings. Whole lists are often compared, so a doubled or missing event fails as
// well as a wrong one. Each test has its own Bridge, so nothing carries over between them.
BoxCollider& box(GameObject& g, Vec3 size, bool trigger = false) {
    auto& c = g.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
}

// The slab is 1 m thick and centred at y = -0.5, so its top lies at y = 0. The resting heights
// expected below rely on this: a body lying on the floor has its centre at half its own height.
void addFloor(Bridge& b) {
    b.make("Floor", {0, -0.5f, 0}, [](GameObject& g) { box(g, {20, 1, 20}); });
}

// --- triggers -----------------------------------------------------------------------

enum class Walk { KinematicBody, ScriptedCollider };

// Runs the same walk with a kinematic body on the bot and with a bare collider that only its
// transform moves. The door has no Rigidbody in either case, so the second run has no body on
// either side and must still give the same events.
class BotThroughTrigger : public ::testing::TestWithParam<Walk> {};

TEST_P(BotThroughTrigger, BothObjectsHearEnterAndExitWithTheOthersTag) {
    Bridge b;
    GameObject& door = b.make("DoorZone", {0, 1, 0}, [](GameObject& g) {
        g.setTag("Door");
        box(g, {2, 2, 0.5f}, true);
        g.addComponent<BridgeRecorder>();
    });
    GameObject& bot = b.make("Grandma", {0, 1, -3}, [](GameObject& g) {
        g.setTag("Bot");
        g.addComponent<CapsuleCollider>().height = 1.8f;
        if (GetParam() == Walk::KinematicBody) g.addComponent<Rigidbody>().setKinematic(true);
        g.addComponent<BridgeRecorder>();
    });
    auto* doorLog = door.getComponent<BridgeRecorder>();
    auto* botLog = bot.getComponent<BridgeRecorder>();
    int enteredAt = -1;
    // 120 moves of 0.05 m take the bot from z = -3 to z = 3. The zone ends at z = 0.25 and the
    // capsule's radius is 0.5, so the bot is clear of it beyond z = 0.75 and the exit falls inside
    // the loop.
    for (int i = 0; i < 120; ++i) {
        bot.transform().translate({0, 0, 0.05f});
        b.frames(1);
        // Keeps the first frame with an event only; -1 means nothing was heard yet. The tolerance
        // of 0.15 m further down equals three of these 0.05 m moves, which leaves room for the
        // frame or so between touching and hearing.
        if (enteredAt < 0 && !doorLog->events.empty()) enteredAt = i;
    }
    EXPECT_EQ(doorLog->events, (std::vector<std::string>{"enter Grandma Bot", "exit Grandma Bot"}));
    EXPECT_EQ(botLog->events, (std::vector<std::string>{"enter DoorZone Door", "exit DoorZone Door"}));
    // The capsule (radius 0.5) meets the 0.5 m deep zone 2.25 m into the walk.
    EXPECT_NEAR(enteredAt * 0.05f, 2.25f, 0.15f);
    EXPECT_TRUE(b.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Bridge, BotThroughTrigger,
                         ::testing::Values(Walk::KinematicBody, Walk::ScriptedCollider));

TEST(PhysicsBridge, AnObjectDestroyedByATriggerHandlerGetsNoFurtherEvents) {
    Bridge b;
    GameObject& zone = b.make("Zone", {0, 1, 0}, [](GameObject& g) {
        box(g, {2, 2, 2}, true);
        // With this flag the zone's recorder destroys whatever enters, from inside the event
        // handler, while the physics side may still hold the pair as touching.
        g.addComponent<BridgeRecorder>().DestroyOther = true;
    });
    GameObject& bullet = b.make("bullet", {0, 1, -3}, [](GameObject& g) {
        g.setTag("bullet");
        g.addComponent<SphereCollider>().radius = 0.1f;
        g.addComponent<Rigidbody>().useGravity = false;
        g.addComponent<BridgeRecorder>();
    });
    // The ref turns false once the bullet is destroyed, whereas bulletLog is a plain pointer into
    // the bullet. The loop therefore tests the ref before each read of the log, and the log must
    // not be touched after the loop.
    ObjectRef ref = bullet.ref();
    bullet.getComponent<Rigidbody>()->addForce({0, 0, 10}, Rigidbody::VelocityChange);
    auto* bulletLog = bullet.getComponent<BridgeRecorder>();
    // The bullet starts at z = -3 and touches the zone when its centre reaches -1 - 0.1 = -1.1.
    // That is 1.9 m, or 0.19 s at speed 10; the 60 frames are just an upper bound.
    for (int i = 0; i < 60 && ref; ++i) {
        EXPECT_TRUE(bulletLog->events.empty());
        b.frames(1);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(zone.getComponent<BridgeRecorder>()->events, (std::vector<std::string>{"enter bullet bullet"}));
    b.frames(5);  // the world's left-over exit finds nobody
    EXPECT_EQ(zone.getComponent<BridgeRecorder>()->events.size(), 1u);
}

// --- bodies and transforms ------------------------------------------------------------

TEST(PhysicsBridge, ADynamicBoxFallsOntoTheFloorAndItsTransformFollows) {
    Bridge b;
    addFloor(b);
    GameObject& crate = b.make("Crate", {0.3f, 3, 0}, [](GameObject& g) {
        box(g, {0.5f, 0.5f, 0.5f});
        g.addComponent<Rigidbody>().mass = 2;
    });
    b.run(0.3f);
    EXPECT_LT(crate.transform().position().y, 2.8f);  // falling, not resting
    b.run(2.5f);
    // Half of the crate's 0.5 m height above the floor's top at y = 0. The x check shows that it
    // fell straight down, and the velocity check that it has come to rest.
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(crate.transform().position().x, 0.3f, 0.01f);
    EXPECT_NEAR(crate.getComponent<Rigidbody>()->velocity().length(), 0, 0.05f);
}

TEST(PhysicsBridge, AFallingLidGetsItsRigidbodyAtRunTime) {
    Bridge b;
    addFloor(b);
    GameObject& lid = b.make("Lid", {0, 2, 0}, [](GameObject& g) { box(g, {1, 0.1f, 1}); });
    b.run(0.5f);
    // A collider without a Rigidbody is not moved by gravity, so the lid must hang at exactly y =
    // 2. Only the component added next makes it fall, to half its 0.1 m thickness.
    EXPECT_FLOAT_EQ(lid.transform().position().y, 2);
    lid.addComponent<Rigidbody>();
    b.run(2);
    EXPECT_NEAR(lid.transform().position().y, 0.05f, 0.03f);
}

TEST(PhysicsBridge, AKinematicBodySwitchedToDynamicFalls) {
    Bridge b;
    addFloor(b);
    GameObject& cam = b.make("CameraGrandMA", {0, 1.5f, 0}, [](GameObject& g) {
        g.addComponent<SphereCollider>().radius = 0.2f;
        g.addComponent<Rigidbody>().setKinematic(true);
    });
    b.run(1);
    EXPECT_FLOAT_EQ(cam.transform().position().y, 1.5f);
    // The switch has to come before the push, because a kinematic body does not respond to forces.
    // Afterwards the sphere should lie at its radius, y = 0.2, and have moved along x.
    cam.getComponent<Rigidbody>()->setKinematic(false);
    cam.getComponent<Rigidbody>()->addForce(cam.transform().right() * 50);
    b.run(2);
    EXPECT_NEAR(cam.transform().position().y, 0.2f, 0.05f);
    EXPECT_GT(cam.transform().position().x, 0.1f);
    // Back to kinematic: it stays where a script puts it.
    cam.getComponent<Rigidbody>()->setKinematic(true);
    cam.transform().setPosition({0, 1.5f, 0});
    b.run(1);
    EXPECT_FLOAT_EQ(cam.transform().position().y, 1.5f);
}

// --- contacts -------------------------------------------------------------------------

// Bodies report contacts only where a script hears them; wherever that script
// sits, it hears each touch once.
enum class Listener { OnTheCrate, OnTheFloor, AttachedToTheRestingCrate };

// Each parameter puts the one recorder in a different place, while the crate, the floor and the
// lid stay the same. In the third case the recorder arrives when the crate already rests on the
// floor.
class CrateContacts : public ::testing::TestWithParam<Listener> {};

TEST_P(CrateContacts, TheScriptHearsEachTouchOnce) {
    Bridge b;
    addFloor(b);
    const Listener where = GetParam();
    GameObject& crate = b.make("Crate", {0, 1, 0}, [&](GameObject& g) {
        box(g, {0.5f, 0.5f, 0.5f});
        g.addComponent<Rigidbody>();
        if (where == Listener::OnTheCrate) g.addComponent<BridgeRecorder>();
    });
    GameObject& floor = *b.scene().find("Floor");
    if (where == Listener::OnTheFloor) floor.addComponent<BridgeRecorder>();
    b.run(3);  // landed and asleep
    if (where == Listener::AttachedToTheRestingCrate) crate.addComponent<BridgeRecorder>();
    // The lid is 0.4 m wide and the crate 0.5 m, so the lid comes to rest on top of the crate
    // without reaching the floor. That is why a recorder on the floor hears the crate and nothing
    // else.
    b.make("Lid", {0, 2, 0}, [](GameObject& g) {
        box(g, {0.4f, 0.1f, 0.4f});
        g.addComponent<Rigidbody>();
    });
    b.run(2);
    auto* heard = (where == Listener::OnTheFloor ? floor : crate).getComponent<BridgeRecorder>();
    ASSERT_NE(heard, nullptr);
    switch (where) {
        case Listener::OnTheCrate:
            EXPECT_EQ(heard->events, (std::vector<std::string>{"contact Floor", "contact Lid"}));
            break;
        case Listener::OnTheFloor:
            EXPECT_EQ(heard->events, (std::vector<std::string>{"contact Crate"}));
            break;
        case Listener::AttachedToTheRestingCrate:
            // The floor it rests on counts as a touch from the moment it listens.
            EXPECT_EQ(heard->count("contact Floor"), 1);
            EXPECT_EQ(heard->count("contact Lid"), 1);
            EXPECT_EQ(heard->events.size(), 2u);
            break;
    }
    EXPECT_TRUE(b.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Bridge, CrateContacts,
                         ::testing::Values(Listener::OnTheCrate, Listener::OnTheFloor,
                                           Listener::AttachedToTheRestingCrate));

// --- queries --------------------------------------------------------------------------

TEST(PhysicsBridge, RaysFindObjectsWhereScriptsPutThemAndSkipSwitchedOffColliders) {
    Bridge b;
    GameObject& wall = b.make("Wall", {0, 1, 5}, [](GameObject& g) { box(g, {4, 2, 0.2f}); });
    // This trigger stands between the eye and the wall. A ray that stopped at triggers would
    // return the hint at about 1.9 m instead of the wall's near face at 5 - 0.1 = 4.9 m.
    b.make("Hint", {0, 1, 2}, [](GameObject& g) { box(g, {4, 2, 0.2f}, true); });
    b.frames(1);
    const Vec3 eye{0, 1, 0}, ahead{0, 0, 1};

    auto hit = b.physics->raycast(eye, ahead);
    ASSERT_TRUE(hit);  // through the trigger
    EXPECT_EQ(hit->object, &wall);
    EXPECT_NEAR(hit->distance, 4.9f, 1e-3f);

    wall.transform().setPosition({0, 1, 8});  // no step in between
    hit = b.physics->raycast(eye, ahead);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, 7.9f, 1e-3f);

    b.frames(3);  // a moved wall keeps following
    wall.transform().setPosition({0, 1, 3});
    hit = b.physics->raycast(eye, ahead, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.9f, 1e-3f);
    // The near face is now at 3 - 0.1 = 2.9 m, so a ray limited to 2.5 m ends before it, while the
    // 10 m ray above reaches it.
    EXPECT_FALSE(b.physics->raycast(eye, ahead, 2.5f));

    wall.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(b.physics->raycast(eye, ahead));
    // The sphere spans z = 2.5 to 3.5 and the hint ends at z = 2.1, so the wall is the only
    // collider it could find. No frame is stepped between the switches and the queries, so they
    // must take effect at once.
    EXPECT_TRUE(b.physics->overlapSphere({0, 1, 3}, 0.5f).empty());
    wall.getComponent<BoxCollider>()->setEnabled(true);
    EXPECT_EQ(b.physics->overlapSphere({0, 1, 3}, 0.5f), std::vector<GameObject*>{&wall});
    wall.setActive(false);
    EXPECT_FALSE(b.physics->sphereCast(eye, 0.3f, ahead, 10));
}

TEST(PhysicsBridge, ASightRayFromInsideAnAntagonistReachesThePlayersHead) {
    Bridge b;
    b.make("Grandma", {0, 0, 0}, [](GameObject& g) {
        auto& c = g.addComponent<CapsuleCollider>();
        c.center = {0, 0.9f, 0};
        c.height = 1.8f;
    });
    GameObject& player = b.make("FPSController", {0, 1, 6},
                                [](GameObject& g) { g.addComponent<CharacterController>().setHeight(1.8f); });
    GameObject& head = b.scene().create("Head", &player.transform());
    // Inactive while its tag, place and collider are set, so the head joins the scene complete
    // rather than first at the player's origin.
    head.setActive(false);
    head.setTag("PlayerHead");
    head.transform().setLocalPosition({0, 0.95f, 0});  // above the capsule's top
    head.addComponent<SphereCollider>().radius = 0.25f;
    head.setActive(true);
    b.frames(2);
    // The eye lies inside Grandma's capsule, which spans y = 0 to 1.8, so the ray must not report
    // the shape it starts in. It climbs from 1.7 to 1.95 over 6 m and passes above the player's
    // capsule, whose top is at 1 + 0.9 = 1.9, to meet the head.
    Vec3 eye{0, 1.7f, 0};
    Vec3 aim = player.transform().position() + Vec3{0, 0.95f, 0};
    auto hit = b.physics->raycast(eye, aim - eye);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->tag(), "PlayerHead");
    // The head rides along with the player's controller, which does not trip on it.
    auto* cc = player.getComponent<CharacterController>();
    // 30 moves of 0.05 m give 1.5 m if the head's collider does not block its own controller.
    // There is no floor here and each move also goes down, so the aim is worked out again from the
    // player's new position.
    for (int i = 0; i < 30; ++i) {
        cc->move({0.05f, -0.01f, 0});
        b.frames(1);
    }
    EXPECT_NEAR(player.transform().position().x, 1.5f, 0.05f);
    aim = player.transform().position() + Vec3{0, 0.95f, 0};
    hit = b.physics->raycast(eye, aim - eye);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &head);
}

// --- the character controller ---------------------------------------------------------

TEST(PhysicsBridge, AControllerStopsAtAWallAndItsHitHandlerPushesABox) {
    Bridge b;
    addFloor(b);
    b.make("Wall", {0, 1, 3}, [](GameObject& g) { box(g, {6, 2, 0.2f}); });
    GameObject& crate = b.make("Crate", {2, 0.25f, 0}, [](GameObject& g) {
        box(g, {0.5f, 0.5f, 0.5f});
        g.addComponent<Rigidbody>().mass = 0.5f;
    });
    GameObject& player = b.make("Player", {0, 1, 0}, [](GameObject& g) {
        auto& cc = g.addComponent<CharacterController>();
        cc.radius = 0.4f;
        cc.setHeight(1.8f);
        g.addComponent<BridgeRecorder>().PushBodies = true;
    });
    auto* cc = player.getComponent<CharacterController>();
    auto* log = player.getComponent<BridgeRecorder>();
    uint32_t flags = 0;
    for (int i = 0; i < 90; ++i) {
        // The downward part presses the controller onto the floor in each move, so that Below is
        // reported along with Sides. The flags kept are those of the last move, long after the
        // wall was reached: 90 moves ask for 4.5 m and only about 2.5 m are free.
        flags = cc->move({0, -0.05f, 0.05f});
        b.frames(1);
    }
    EXPECT_NEAR(player.transform().position().z, 3 - 0.1f - 0.4f, 0.1f);
    EXPECT_TRUE(flags & CharacterController::Sides);
    EXPECT_TRUE(flags & CharacterController::Below);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_GT(log->count("hit Wall"), 0);

    // Teleport the way the game does: off, move, on.
    cc->setEnabled(false);
    player.transform().setPosition({0, 1, 0});
    cc->setEnabled(true);
    // Switching the controller back on must keep the place the script set and not return the
    // player to the wall.
    EXPECT_NEAR(player.transform().position().z, 0, 1e-4f);
    const Vec3 crateStart = crate.transform().position();
    // The crate's near face is at x = 2 - 0.25 = 1.75, so a capsule of radius 0.4 meets it at x =
    // 1.35, after about 23 of the 40 moves. The recorder's hit handler does the pushing, through
    // PushBodies.
    for (int i = 0; i < 40; ++i) {
        cc->move({0.06f, 0, 0});
        b.frames(1);
    }
    EXPECT_GT(log->count("hit Crate"), 0);
    EXPECT_GT(crate.transform().position().x, crateStart.x + 0.1f);
}

TEST(PhysicsBridge, ControllerHeightChangeKeepsItsFeetAndDisablingTakesItOut) {
    Bridge b;
    addFloor(b);
    GameObject& player = b.make("Player", {0, 0.9f, 0},
                                [](GameObject& g) { g.addComponent<CharacterController>().setHeight(1.8f); });
    auto* cc = player.getComponent<CharacterController>();
    ASSERT_TRUE(cc->setHeight(1.0f));
    EXPECT_FLOAT_EQ(cc->height(), 1.0f);
    b.frames(1);
    auto top = b.physics->raycast({0, 3, 0}, {0, -1, 0});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->object, &player);
    // Half the new height of 1.0 above the transform; a capsule still 1.8 m high would put the top
    // at 0.9 above it.
    EXPECT_NEAR(top->point.y, player.transform().position().y + 0.5f, 0.03f);
    cc->setEnabled(false);
    // A disabled controller reports no collision flags, and the ray that met its top before now
    // goes through to the floor.
    EXPECT_EQ(cc->move({1, 0, 0}), 0u);
    EXPECT_EQ(b.physics->raycast({0, 3, 0}, {0, -1, 0})->object->name(), "Floor");
}

// --- touches ---------------------------------------------------------------------------

TEST(PhysicsBridge, APressBehindAButtonReachesTheObjectAndTheReleaseFollowsIt) {
    Bridge b("bridge_picker");
    GameObject* crate = b.scene().find("Crate");
    GameObject* hint = b.scene().find("Hint");
    ASSERT_TRUE(crate && hint);
    const Vec2 centre = b.ui->screenSize() * 0.5f;
    constexpr input::FingerId finger{7, 1};
    b.ui->push(input::FingerDown{finger, centre});
    b.frames(1);
    // The camera sits inside the player's capsule, and the hint zone is a trigger.
    EXPECT_EQ(b.ui->lastWorldPress(), crate);
    ASSERT_TRUE(b.ui->selected());
    EXPECT_EQ(b.ui->selected()->name(), "Button");
    // The release must go to the object that took the press, not to whatever is under the finger
    // when it lifts. With the crate moved away, a fresh pick at the release would miss it.
    crate->transform().setPosition({5, 1.6f, 0});  // gone from under the finger
    b.ui->push(input::FingerUp{finger, centre});
    b.frames(1);
    auto* log = crate->getComponent<BridgeRecorder>();
    EXPECT_EQ(log->events, (std::vector<std::string>{"press", "release"}));
    EXPECT_EQ(log->Bumps, 1);
    EXPECT_TRUE(hint->getComponent<BridgeRecorder>()->events.empty());

    b.ui->push(input::FingerDown{finger, centre});  // nothing there now
    b.frames(1);
    b.ui->push(input::FingerUp{finger, centre});
    b.frames(1);
    EXPECT_EQ(log->events.size(), 2u);
}

// Compares the positions of two runs as exact floats, without a tolerance, so any dependence on
// leftover state or varying order shows up. Neighbouring crates are shifted by 0.2 m and 0.1 m but
// are 0.5 m wide, so they land on one another and small differences would grow.
TEST(PhysicsBridge, TheSameScenePlaysTheSameTwice) {
    auto play = [] {
        Bridge b;
        addFloor(b);
        std::vector<GameObject*> crates;
        for (int i = 0; i < 6; ++i)
            crates.push_back(&b.make("Crate", {0.2f * i, 1.0f + 0.6f * i, 0.1f * i}, [](GameObject& g) {
                box(g, {0.5f, 0.5f, 0.5f});
                g.addComponent<Rigidbody>();
            }));
        b.run(2);
        std::vector<float> out;
        for (GameObject* c : crates) {
            Vec3 p = c->transform().position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    EXPECT_EQ(play(), play());
}

}  // namespace
}  // namespace hh::testing
