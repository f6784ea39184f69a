// The rating panel of the safe zone: a question, yes to the store page, no
// and close.
#include <string>

#include "game/flow/Ads.h"
#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

class PanelSafeZone : public Behaviour {
  public:
    void onCreate() override {
        Transform& root = gameObject().transform();
        showMessage(root, "TextRateZone68", "Text33");
        showMessage(root, "TextRateSafe", "Text34");
        showMessage(root, "TextRateSafe2", "Text35");
        showMessage(root, "TextCloseBtn", "Text32");
    }

    // The panel stays open: the player comes back to it from the store.
    void RateIt() { openStorePage(engine(), "market://details?id=" + gameRun(engine()).app.packageId); }

    void CloseRate() {
        Scene& scene = gameObject().scene();
        if (GameObject* panel = scene.find("PanelSafeZone")) scene.destroy(*panel);
    }
};

HH_SCRIPT(PanelSafeZone) {
    t.op("RateIt", &PanelSafeZone::RateIt);
    t.op("CloseRate", &PanelSafeZone::CloseRate);
}

}  // namespace hh::game
