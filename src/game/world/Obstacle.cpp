/*
 * Shared steps for things cleared with a tool: onPress() hands the tap rule, tool check and
 * message to pressWithTool(). takeHidden() must come before reveal(), since it stores the
 * reference that reveal() activates.
 */
#include "game/world/Obstacle.h"

#include "game/state/GameRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

void Obstacle::onPress() {
    pressWithTool(*this, Player, clickTime, rule_.tap, toolInHand(), rule_.hint, rule_.message);
}

bool Obstacle::toolInHand() const {
    // A rule with a null tool accepts whatever is selected.
    return !rule_.tool || globals(engine()).SelectObject == rule_.tool;
}

// The noise sends humanMa to the player's position, not the obstacle's; with no player, PositionGo
// stays unchanged.
void Obstacle::makeNoise() {
    if (const GameObject* p = Player.get())
        gameRun(engine()).enemies.humanMa.PositionGo = p->transform().position();
}

void Obstacle::takeHidden(ObjectRef& result, const char* name) {
    if (GameObject* g = gameObject().scene().findAny(name)) {
        result = g->ref();
        g->setActive(false);
    }
}

void Obstacle::reveal(const ObjectRef& result) {
    if (GameObject* g = result.get()) g->setActive(true);
}

}  // namespace hh::game
