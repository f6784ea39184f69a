/*
 * Runs the hiding cabinets and the stun gun in a small fixture scene with real Bullet physics. The
 * tests call script operations by name, as the buttons would, then read the outcome from the
 * shared run state, the active camera and the scene. Chance is checked by repeating a hide over a
 * fixed range of seeds, each in a world of its own. Operations that show their effect through the
 * camera or physics need frames to pass before the result is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/bullet/BulletPhysicsWorld.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/Viewpoint.h"

namespace hh::game::test {

namespace {

// A whole game in the hiding room, ready for a test once constructed. Every instance has its own
// engine, so nothing one hide changes reaches the next.
struct HidingWorld {
    Engine engine;

    explicit HidingWorld(uint64_t seed = 1) {
        const std::filesystem::path src(HH_SOURCE_DIR);
        engine.setSceneSource(std::make_unique<JsonSceneSource>(engine));
        engine.setAssetRoots({src / "tests/fixtures", src / "assets"});
        engine.addSystem(
            std::make_unique<PhysicsSystem>(engine, [](const Scene&) { return createBulletPhysicsWorld(); }));
        install(engine, {"", "English", true});
        EXPECT_EQ(engine.loadSceneNow("hiding_room"), "");
        engine.runCreationHandlers();
        // Seeded after the load and the creation handlers, so random numbers they draw do not
        // shift the sequence the test sees.
        engine.random().setSeed(seed);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
    // The name must exist in the scene, since the result is a reference; a wrong one is reported
    // by name first.
    GameObject& find(const char* name) {
        GameObject* g = engine.scene()->findAny(name);
        EXPECT_TRUE(g) << name;
        return *g;
    }
    void call(const char* object, const char* script, const char* op) {
        Component* c = find(object).getComponent(script);
        ASSERT_TRUE(c) << object << " has no " << script;
        EXPECT_TRUE(engine.callOperation(*c, op)) << op;
    }
    // A reference into the live run state, so a test can both plant a target and read back what a
    // hide wrote there.
    Vec3& grandmotherTarget() { return gameRun(engine).enemies.humanMa.PositionGo; }
};

// Counts the bullets that enter its object's trigger volume.
class BulletCounter : public Behaviour {
  public:
    // Counts entries, not distinct bullets: one that left and came back would add two.
    int entered = 0;
    void onTriggerEnter(GameObject& other) override {
        if (other.compareTag("bullet")) ++entered;
    }
};

}  // namespace

// One hide in three sends the grandmother to the player, from cabinets that
// may call her; the others never do, on any seed.
TEST(Hiding, OneHideInThreeCallsTheGrandmotherWhereTheCabinetAllowsIt) {
    struct Case {
        const char* door;
        bool calls;
        // For the calling cabinet, 300 hides at one in three give 100 on average with a standard
        // deviation of about 8, so 75 to 125 leaves three deviations each way.
        int atLeast, atMost;  // of kSeeds hides
    };
    constexpr int kSeeds = 300;
    const Case cases[] = {
        {"cabinetCalls/Door", true, 75, 125},
        {"cabinetQuiet/Door", false, 0, 0},
    };
    for (const Case& c : cases) {
        int called = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            HidingWorld w(static_cast<uint64_t>(seed));
            // A marker some 40 m from the player. A call is recognised by the target having moved
            // from it, so it must not lie near the hiding place.
            const Vec3 away{-30, 0, 30};
            w.grandmotherTarget() = away;
            GameObject& player = w.find("FPSController");
            player.transform().setPosition({0.5f, 0.9015f, 0.25f});
            auto* spot = w.find(c.door).getComponent("CameraHide");
            ASSERT_TRUE(spot);
            const TypeInfo& type = spot->type();
            // Sets the flag through reflection, as scene data would, so the case decides it
            // whatever the fixture holds. It must come before HideMe; an empty string means the
            // value was accepted.
            EXPECT_EQ(type.field("CallGrandMA")->set(type.cast(spot), Json(c.calls), nullptr), "");
            w.call(c.door, "CameraHide", "HideMe");
            EXPECT_EQ(globals(w.engine).PlayerHide, 1);
            const Vec3 target = w.grandmotherTarget();
            if (distance(target, away) > 1e-4f) {
                ++called;
                // A call must send her to where the player is, not merely somewhere else.
                EXPECT_LT(distance(target, player.transform().position()), 1e-4f) << "seed " << seed;
            }
        }
        EXPECT_GE(called, c.atLeast) << c.door;
        EXPECT_LE(called, c.atMost) << c.door;
    }
}

// While hidden, the cabinet's camera gives the view; the show-me button
// hands it back to the player's camera.
TEST(Hiding, TheCabinetCameraGivesTheViewUntilShowMe) {
    HidingWorld w;
    Scene& s = *w.engine.scene();
    GameObject& own = w.find("FirstPersonCharacter");
    ASSERT_TRUE(activeCamera(s));
    EXPECT_EQ(&activeCamera(s)->gameObject(), &own);
    w.call("cabinetCalls/Door", "CameraHide", "HideMe");
    // The view is read after a frame has run, so the switch has had time to take effect.
    w.frames(1);
    ASSERT_TRUE(activeCamera(s));
    EXPECT_EQ(activeCamera(s)->gameObject().path(), "cabinetCalls/CamHide");
    w.call("Canvas/icoShowMe", "ShowMe", "ShowMePls");
    w.frames(1);
    EXPECT_EQ(&activeCamera(s)->gameObject(), &own);
    EXPECT_EQ(globals(w.engine).PlayerHide, 0);
    EXPECT_EQ(s.find("Canvas/icoShowMe"), nullptr);
}

// A shot from the lane's start, looking at the wall at its end, goes through
// the trigger volume 6 m ahead exactly once and is gone after the wall.
TEST(StunGun, AShotEntersTheTriggerAhead) {
    HidingWorld w;
    GameObject& zone = w.find("shotZone");
    auto& counter = zone.addComponent<BulletCounter>();
    GameObject& player = w.find("FPSController");
    player.transform().setPosition({-20, 0.9015f, -10});
    // Lets the moved player settle at the lane's start before the weapon is readied.
    w.frames(2);
    // A single round, so the check after the shot shows that it was spent.
    globals(w.engine).Ammo = 1;
    globals(w.engine).SelectObject = "Pistol";
    w.frames(3);
    w.call("IcoShoot", "IcoShoot", "Shoot");
    EXPECT_EQ(globals(w.engine).Ammo, 0);
    ASSERT_TRUE(w.engine.scene()->find("bullet"));
    // Half a second: to enter a volume 6 m ahead in that time the bullet must average at least 12
    // m/s.
    w.frames(30);
    EXPECT_EQ(counter.entered, 1);
    w.frames(30);
    EXPECT_EQ(w.engine.scene()->find("bullet"), nullptr);
    // Checked again after the wall, so a bullet bouncing back through the volume would show as a
    // second entry.
    EXPECT_EQ(counter.entered, 1);
}

}  // namespace hh::game::test
