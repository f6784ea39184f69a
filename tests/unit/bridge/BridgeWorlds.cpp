/*
 * Supplies the factories that give each scene its physics and navigation worlds: Bullet for
 * physics, and for navigation either Detour or the null world, as the captured flag says.
 */
#include "platform/nav/NavSystem.h"
#include "platform/nav/NullNavWorld.h"
#include "platform/nav/detour/DetourNavWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/bullet/BulletPhysicsWorld.h"

namespace hh::testing {

PhysicsWorldFactory bulletWorlds() {
    return [](const Scene&) { return createBulletPhysicsWorld(); };
}

NavWorldFactory navWorlds(bool detour) {
    return [detour](const Scene&) -> std::unique_ptr<NavWorld> {
        if (detour) return createDetourNavWorld();
        return std::make_unique<NullNavWorld>();
    };
}

}  // namespace hh::testing
