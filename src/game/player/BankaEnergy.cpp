// An energy drink lying in the world. Taking it adds one to the drinks
// carried and brings up the drink button if the player had none left.
#include "game/ShownText.h"
#include "game/player/Lookup.h"
#include "game/state/GameRun.h"
#include "game/world/Hints.h"
#include "game/world/PickUp.h"

namespace hh::game {

class BankaEnergy : public PickUp {
  public:
    int StateMessage = 0;

    BankaEnergy() : PickUp(kPickUpReach) {}

    void TakeObject() override {
        Scene& scene = gameObject().scene();
        VariblesGlobal& v = globals(engine());
        v.BankaEnergy += 1;
        if (GameObject* text = scene.find("TextBankaEnergy"))
            setShownText(*text, std::to_string(v.BankaEnergy));
        ShowHintText(scene, "Text57");
        if (!scene.find("IcoBankaEnergy")) addToCanvas(scene, "UI/IcoBankaEnergy", "IcoBankaEnergy");
        scene.destroy(gameObject());
    }
};

HH_SCRIPT(BankaEnergy) {
    describePickUp(t, false);
    t.field("StateMessage", &BankaEnergy::StateMessage);
}

}  // namespace hh::game
