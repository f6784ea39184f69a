// The two buttons of the win screens: back to the main menu, and the store
// page to rate the game.
#pragma once

#include <string>

#include "game/flow/Ads.h"
#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hh::game {

inline void backToMainMenu(const Behaviour& self) {
    showLoadingPanel(self.gameObject().scene());
    self.engine().loadScene("main");
}

inline void rateTheGame(const Behaviour& self) {
    Engine& e = self.engine();
    openStorePage(e, "market://details?id=" + gameRun(e).app.packageId);
}

}  // namespace hh::game
