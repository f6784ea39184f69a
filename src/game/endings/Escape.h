// What the escapes share on their way out of a chapter: the saved level,
// the completion sound and the loading panel before the closing scene.
#pragma once

#include "game/OwnMeshes.h"
#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "game/state/SaveLoadG.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneComponents.h"

namespace hh::game {

inline constexpr const char* kCompletionSound = "Sound/SoundComplete";

// Level never goes down: an escape only raises it to its own chapter.
inline void raiseLevel(VariblesGlobal& v, int chapter) {
    if (v.Level <= chapter) v.Level = chapter;
}

inline void playCompletion(const Behaviour& self) {
    self.gameObject().scene().instantiate(kCompletionSound);
}

// Out of chapter 2 over the bridge or by boat: the route's achievement and
// the level saved, then "final2", which `route` (game2_Final: 1 the bridge,
// 0 the boat) tells which closing to show.
inline void escapeChapter2(const Behaviour& self, int VariblesGlobal::*achievement, int route) {
    VariblesGlobal& v = globals(self.engine());
    v.*achievement = 1;
    raiseLevel(v, 2);
    saveProgress(self.engine());
    v.game2_Final = route;
    showLoadingPanel(self.gameObject().scene());
    playCompletion(self);
    self.engine().loadScene("final2");
}

// Trigger volumes are shaped in the scene with a mesh so they can be seen
// while building a level; in play they are invisible.
inline void hideOwnMesh(const Behaviour& self) {
    showMeshes(self.gameObject(), false);
}

inline ObjectRef findRef(const Behaviour& self, std::string_view name) {
    GameObject* g = self.gameObject().scene().find(name);
    return g ? g->ref() : ObjectRef();
}

}  // namespace hh::game
