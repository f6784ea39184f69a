#include "game/world/Obstacle.h"

#include "game/state/GameRun.h"
#include "game/world/Hints.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

void Obstacle::onPress() {
    if (!rule_.tap.inReach(*this, Player)) return;
    if (toolInHand()) {
        clickTime = time();
        return;
    }
    Scene& scene = gameObject().scene();
    switch (rule_.hint) {
        case MissingToolHint::Show:
            ShowHintText(scene, rule_.message);
            break;
        case MissingToolHint::IfNone:
            ShowHintTextIfNone(scene, rule_.message);
            break;
        case MissingToolHint::None:
            break;
    }
}

bool Obstacle::toolInHand() const {
    return !rule_.tool || globals(engine()).SelectObject == rule_.tool;
}

void Obstacle::makeNoise() {
    if (const GameObject* p = Player.get())
        gameRun(engine()).enemies.humanMa.PositionGo = p->transform().position();
}

}  // namespace hh::game
