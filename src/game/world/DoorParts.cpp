/*
 * Sounds here are scene objects: playing one instantiates its template in the caller's scene and
 * keeps no handle to it. A bot is recognised by its "Bot" tag.
 */
#include "game/world/DoorParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

bool isBot(const GameObject& other) {
    return other.compareTag("Bot");
}

void playSoundAt(GameObject& from, std::string_view resource, const Vec3& position) {
    from.scene().instantiate(resource, position, Quat::identity());
}

void playSound(GameObject& from, std::string_view resource) {
    from.scene().instantiate(resource);
}

}  // namespace hh::game
