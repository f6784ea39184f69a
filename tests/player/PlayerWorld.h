// An application with the game installed, Bullet physics and the fixture
// scenes, for the player's tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/bullet/BulletPhysicsWorld.h"

namespace hh::game::test {

// Each test builds its own instance with the scene it needs; the engine owns every system and
// object handed out here.
struct PlayerWorld {
    Engine engine;
    // Borrowed from the engine, for casting rays directly; valid as long as this world is.
    PhysicsSystem* physics = nullptr;

    explicit PlayerWorld(const std::string& scene) {
        const std::filesystem::path src(HH_SOURCE_DIR);
        engine.setSceneSource(std::make_unique<JsonSceneSource>(engine));
        engine.setAssetRoots({src / "tests/fixtures", src / "assets"});
        // Added before the scene loads, so physics is in place when the scene's objects are
        // created.
        physics = &engine.addSystem(
            std::make_unique<PhysicsSystem>(engine, [](const Scene&) { return createBulletPhysicsWorld(); }));
        install(engine, {"", "English", true});
        std::string error = engine.loadSceneNow(scene);
        EXPECT_EQ(error, "");
        engine.runCreationHandlers();
    }
    // Steps of exactly 1/60 s, so 30 frames are half a second of game time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
    GameObject& find(const char* name) {
        GameObject* g = engine.scene()->findAny(name);
        EXPECT_TRUE(g) << name;
        return *g;
    }
};

}  // namespace hh::game::test
