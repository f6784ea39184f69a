/*
 * Ends hiding in one call: the hidden state is cleared, the body goes back to where it climbed in
 * if it was pushed away, the spot's camera is switched off, and the button's own object is
 * destroyed last.
 */
#include "game/player/ShowMe.h"

#include "game/player/PlayerPlacement.h"
#include "game/state/GameRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneComponents.h"

namespace hh::game {

namespace {
constexpr float kMovedWhileHidden = 0.3f;
}

void ShowMe::ShowMePls() {
    globals(engine()).PlayerHide = 0;
    // A drift of 0.2 is left alone, while 0.5 puts the body back at climbedInAt.
    if (GameObject* p = Player.get())
        if (distance(p->transform().position(), climbedInAt) > kMovedWhileHidden)
            placePlayer(*p, climbedInAt);
    if (GameObject* g = Cam.get())
        if (auto* c = g->getComponent<Camera>()) c->setEnabled(false);
    gameObject().scene().destroy(gameObject());
}

HH_SCRIPT(ShowMe) {
    t.field("Cam", &ShowMe::Cam);
    t.field("Player", &ShowMe::Player);
    t.field("climbedInAt", &ShowMe::climbedInAt);
    t.op("ShowMePls", &ShowMe::ShowMePls);
}

}  // namespace hh::game
