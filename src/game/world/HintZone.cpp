#include "game/world/HintZone.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneComponents.h"

namespace hh::game {

void HintZone::onCreate() {
    if (auto* mesh = gameObject().getComponent<MeshRenderer>()) mesh->setEnabled(false);
}

void HintZone::onTriggerEnter(GameObject& other) {
    if (!other.compareTag("Player") || gameObject().destroyed()) return;
    speak();
    gameObject().scene().destroy(gameObject());
}

}  // namespace hh::game
