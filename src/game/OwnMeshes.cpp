/*
 * Walks an object's component list and switches those that cast to MeshRenderer, leaving its other
 * components untouched.
 */
#include "game/OwnMeshes.h"

#include "platform/core/GameObject.h"
#include "platform/scene/SceneComponents.h"

namespace hh::game {

void showMeshes(GameObject& object, bool on) {
    for (auto& c : object.components())
        if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get())) mesh->setEnabled(on);
}

}  // namespace hh::game
