// The grandfather's camera zones: invisible volumes that, while he stands at
// his post, send him to where the player was just seen.
#pragma once

#include "game/OwnMeshes.h"
#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

inline void hideOwnMeshes(const Behaviour& self) {
    showMeshes(self.gameObject(), false);
}

// A player seen by a camera while he is at his post: the camera icon (once)
// when `withIcon`, and the alarm.
inline void raiseCameraAlarm(const Behaviour& self, GameObject& other, bool withIcon) {
    HumanPaRecord& pa = gameRun(self.engine()).enemies.humanPa;
    if (!other.compareTag("Player") || !pa.CameraPosition) return;
    Scene& scene = self.gameObject().scene();
    if (withIcon && !scene.find("IcoCamera")) openPanel(scene, "UI/IcoCamera", "IcoCamera");
    pa.State2 = 1;
}

}  // namespace hh::game
