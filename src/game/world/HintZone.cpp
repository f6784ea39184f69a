/*
 * The player's entry leads from onTriggerEnter() through the virtual speak(), which a subclass may
 * override, to the zone's own destruction.
 */
#include "game/world/HintZone.h"

#include "game/world/Hints.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneComponents.h"

namespace hh::game {

void HintZone::onCreate() {
    if (auto* mesh = gameObject().getComponent<MeshRenderer>()) mesh->setEnabled(false);
}

void HintZone::onTriggerEnter(GameObject& other) {
    // A zone already marked destroyed must not speak again if another trigger arrives.
    if (!other.compareTag("Player") || gameObject().destroyed()) return;
    speak();
    gameObject().scene().destroy(gameObject());
}

void HintZone::speak() {
    if (message_) ShowHintText(gameObject().scene(), message_);
}

}  // namespace hh::game
