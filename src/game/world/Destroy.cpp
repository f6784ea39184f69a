/*
 * Each update takes the elapsed time off DestroyTimer; at zero or below the object is destroyed,
 * unless it already has been.
 */
#include "game/world/Destroy.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

void Destroy::update() {
    DestroyTimer -= deltaTime();
    if (DestroyTimer <= 0 && !gameObject().destroyed()) gameObject().scene().destroy(gameObject());
}

HH_SCRIPT(Destroy) {
    t.field("DestroyTimer", &Destroy::DestroyTimer);
}

}  // namespace hh::game
