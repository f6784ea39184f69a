// The navigation world on Recast (bake) and Detour (queries, crowd).
#pragma once

#include <memory>

#include "platform/nav/NavWorld.h"

namespace hh {

// A world with no mesh until bake() succeeds: before that, queries find
// nothing and addAgent() fails.
std::unique_ptr<NavWorld> createDetourNavWorld();

}  // namespace hh
