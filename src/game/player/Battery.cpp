// A box of stun-gun ammunition.
#include "game/ShownText.h"
#include "game/state/GameRun.h"
#include "game/world/Hints.h"
#include "game/world/PickUp.h"

namespace hh::game {

class Battery : public PickUp {
  public:
    int StateMessage = 0;

    Battery() : PickUp(kPickUpReach) {}

    void TakeObject() override {
        Scene& scene = gameObject().scene();
        // A reference into the shared globals: the count rises even when the scene has no label
        // for it. With 4 carried, the pickup stores 5 and the label, if found, reads "5".
        int& ammo = globals(engine()).Ammo;
        ammo += 1;
        if (GameObject* text = scene.find("IcoBulletText")) setShownText(*text, std::to_string(ammo));
        ShowHintText(scene, "Text2");
        scene.destroy(gameObject());
    }
};

HH_SCRIPT(Battery) {
    describePickUp(t, false);
    t.field("StateMessage", &Battery::StateMessage);
}

}  // namespace hh::game
