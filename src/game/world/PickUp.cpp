/*
 * Puts an item's name into the shared SelectObject and shows its hint, if it has one, just before
 * or just after that write.
 */
#include "game/world/PickUp.h"

#include "game/state/GameRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

void ItemPickUp::TakeObject() {
    showHint(PickUpHint::Before);
    globals(engine()).SelectObject = item_;
    showHint(PickUpHint::After);
    if (hide_) gameObject().setActive(false);
}

void ItemPickUp::showHint(PickUpHint::When when) {
    if (hint_.when == when) showHintText(gameObject().scene(), hint_.request, hint_.message);
}

}  // namespace hh::game
