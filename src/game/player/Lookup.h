// Finding the objects a player script works with. A HUD piece looks below
// itself first, because its own parts may start hidden and a hidden object
// can no longer be found by name in the scene.
#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace hh::game {

// An active object of the scene by name or path; empty when there is none.
inline ObjectRef findInScene(const Behaviour& self, std::string_view name) {
    GameObject* g = self.gameObject().scene().find(name);
    return g ? g->ref() : ObjectRef();
}

// Below the script's own object (hidden ones too), else in the scene.
inline ObjectRef findOwnPart(const Behaviour& self, std::string_view name) {
    if (Transform* t = self.transform().find(name)) return t->gameObject().ref();
    return findInScene(self, name);
}

// Plays a sound template: it plays itself and removes itself.
inline void playSound(const Behaviour& self, const char* resource) {
    self.gameObject().scene().instantiate(resource);
}
inline void playSoundAt(const Behaviour& self, const char* resource, Vec3 at) {
    self.gameObject().scene().instantiate(resource, at, Quat::identity());
}

}  // namespace hh::game
