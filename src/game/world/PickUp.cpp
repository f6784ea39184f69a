#include "game/world/PickUp.h"

#include "game/state/GameRun.h"
#include "platform/core/GameObject.h"

namespace hh::game {

void ItemPickUp::TakeObject() {
    beforeTaking();
    globals(engine()).SelectObject = item_;
    afterTaking();
    if (hide_) gameObject().setActive(false);
}

}  // namespace hh::game
