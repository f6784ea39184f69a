// The physics world on Bullet. Only this factory is public: Bullet's types
// stay inside this folder.
#pragma once

#include <memory>

#include "platform/physics/PhysicsWorld.h"

namespace hh {

// A fresh, empty world with default gravity. The caller owns it; each world
// is independent of every other (nothing global), so tests may build several.
std::unique_ptr<PhysicsWorld> createBulletPhysicsWorld();

}  // namespace hh
