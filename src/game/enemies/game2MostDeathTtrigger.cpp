// The water under the bridge: a player who falls in is put back at the
// spawn point, and it does not count as a death.
#include "game/enemies/CameraZone.h"
#include "game/player/PlayerPlacement.h"
#include "game/world/TapRule.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class game2MostDeathTtrigger : public Behaviour {
  public:
    ObjectRef Player;

    void onCreate() override {
        hideOwnMeshes(*this);
        Player = findPlayer(*this);
    }

    void onTriggerEnter(GameObject& other) override {
        if (!other.compareTag("Player")) return;
        if (GameObject* player = Player.get()) putAtSpawnPoint(*player);
    }
};

HH_SCRIPT(game2MostDeathTtrigger) {
    t.field("Player", &game2MostDeathTtrigger::Player);
}

}  // namespace hh::game
