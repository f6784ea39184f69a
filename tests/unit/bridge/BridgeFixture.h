// A small engine with the Bullet and Detour worlds behind the bridge
// systems, a recording script and helpers to build objects in code.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/UiSystem.h"

namespace hh::test {
// The scripts the bridge tests define (the build lists them).
void registerTestTypes(TypeRegistry& types);
}  // namespace hh::test

namespace hh::testing {

// Writes down every physics and press event its object gets.
class BridgeRecorder : public Behaviour {
  public:
    std::vector<std::string> events;
    bool DestroyOther = false;
    bool PushBodies = false;
    int Bumps = 0;

    void onTriggerEnter(GameObject& o) override;
    void onTriggerExit(GameObject& o) override { events.push_back("exit " + o.name() + " " + o.tag()); }
    void onContact(GameObject& o) override { events.push_back("contact " + o.name()); }
    void onControllerHit(const ControllerHit& hit) override;
    void onPress() override { events.push_back("press"); }
    void onRelease() override { events.push_back("release"); }
    void Bump() { ++Bumps; }
    int count(const std::string& e) const;
};

// In BridgeWorlds.cpp, apart from Behaviour.h: the physics world's header
// has its own ControllerHit.
PhysicsWorldFactory bulletWorlds();
NavWorldFactory navWorlds(bool detour);

struct Bridge {
    explicit Bridge(const std::string& scene = "bridge_empty", bool realNav = true);

    Scene& scene() { return *engine.scene(); }
    // An object at `position`, set up by `setup` while inactive, so its
    // components join the world with their final fields.
    GameObject& make(const std::string& name, Vec3 position, const std::function<void(GameObject&)>& setup);
    void run(float seconds);
    void frames(int n);

    Engine engine;
    UiSystem* ui = nullptr;
    PhysicsSystem* physics = nullptr;
    NavSystem* nav = nullptr;
    std::vector<std::string> errors;
    static constexpr float kFrame = 1.0f / 60.0f;
};

}  // namespace hh::testing
