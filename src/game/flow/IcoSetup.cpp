// The settings icon of the game screen: opens a new settings panel.
#include "game/flow/Ads.h"
#include "game/flow/Panels.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class IcoSetup : public Behaviour {
  public:
    void ShowSetup() {
        openPanel(gameObject().scene(), "UI/PanelSetup", "PanelSetup");
        askForInterstitial(engine());
    }
};

HH_SCRIPT(IcoSetup) {
    t.op("ShowSetup", &IcoSetup::ShowSetup);
}

}  // namespace hh::game
