// Moving the player's body by hand, as a catch, a fall or the top of a
// ladder does.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"

namespace hh::game {

// The controller is off for the move: it would sweep the body back out of
// the way otherwise.
inline void placePlayer(GameObject& player, Vec3 at) {
    auto* controller = player.getComponent<CharacterController>();
    if (controller) controller->setEnabled(false);
    player.transform().setPosition(at);
    if (controller) controller->setEnabled(true);
}

// To "SpawnPoint"; a scene without one leaves the player where they are.
inline void putAtSpawnPoint(GameObject& player) {
    if (GameObject* spawn = player.scene().find("SpawnPoint"))
        placePlayer(player, spawn->transform().position());
}

}  // namespace hh::game
