// Where the dog stops following the grandfather and starts its own patrol:
// the first antagonist to pass, whoever it is, switches it, once per scene.
#include "game/enemies/CameraZone.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class game2PaTrigger : public Behaviour {
  public:
    void onCreate() override { hideOwnMeshes(*this); }
    void onTriggerEnter(GameObject& other) override { passed(other); }
    void onContact(GameObject& other) override { passed(other); }

  private:
    void passed(GameObject& other) {
        if (!other.compareTag("Bot") || gameObject().destroyed()) return;
        globals(engine()).game2_PosGrandPA = 1;
        gameObject().scene().destroy(gameObject());
    }
};

HH_SCRIPT(game2PaTrigger) {}

}  // namespace hh::game
