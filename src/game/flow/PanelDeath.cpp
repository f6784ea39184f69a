// The death panel of the bad end: its main-menu button appears after two
// seconds, so a tap meant for the game does not leave it at once.
#include "game/flow/Ads.h"
#include "game/flow/Panels.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class PanelDeath : public Behaviour {
  public:
    float TimerLeft = 2.0f;
    ObjectRef bMainMenu;

    void onCreate() override {
        Transform& root = gameObject().transform();
        showMessage(root, "TextMainMenu", "Text31");
        if (GameObject* b = child(root, "MainMenu")) {
            bMainMenu = b->ref();
            b->setActive(false);
        }
        askForInterstitial(engine());
    }

    void update() override {
        TimerLeft -= deltaTime();
        if (TimerLeft <= 0)
            if (GameObject* b = bMainMenu.get()) b->setActive(true);
    }

    void MainMenu() { engine().loadScene("main"); }
};

HH_SCRIPT(PanelDeath) {
    t.field("TimerLeft", &PanelDeath::TimerLeft);
    t.field("bMainMenu", &PanelDeath::bMainMenu);
    t.op("MainMenu", &PanelDeath::MainMenu);
}

}  // namespace hh::game
