#include "game/world/Breakable.h"

#include "game/world/DoorParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

void Breakable::TakeObject() {
    if (SoundKick) makeNoise();
    Vec3 here = transform().position();
    Scene& scene = gameObject().scene();
    scene.instantiate(debris_, here + debrisOffset_, Quat::identity());
    playSoundAt(gameObject(), "Sound/breakwood", here);
    scene.destroy(gameObject());
}

}  // namespace hh::game
