// The systems every run of the game has beside sound: the UI, whose presses
// also go to the collider seen under them, and for each scene a Bullet world
// and a Detour world (scenes without colliders or walkable floors leave them
// empty). Sound differs from run to run (a recording device headless,
// SDL2_mixer in a window), so the caller adds it.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/detour/DetourNavWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/bullet/BulletPhysicsWorld.h"
#include "platform/ui/UiSystem.h"

namespace hh {

struct WorldSystems {
    UiSystem& ui;
    PhysicsSystem& physics;
    NavSystem& nav;
};

inline WorldSystems addWorldSystems(Engine& engine) {
    auto& ui = engine.addSystem(std::make_unique<UiSystem>(engine));
    auto& physics = engine.addSystem(
        std::make_unique<PhysicsSystem>(engine, [](const Scene&) { return createBulletPhysicsWorld(); }));
    ui.setWorldPicker(std::bind_front(&PhysicsSystem::pick, &physics));
    auto& nav = engine.addSystem(std::make_unique<NavSystem>(
        engine, [](const Scene&) -> std::unique_ptr<NavWorld> { return createDetourNavWorld(); }));
    return {ui, physics, nav};
}

}  // namespace hh
