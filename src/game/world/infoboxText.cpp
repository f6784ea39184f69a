// The hint box itself (template "UI/infobox"): every time it becomes visible
// it shows the stored message and asks for an interstitial a second later.
#include "game/ShownText.h"
#include "game/flow/Ads.h"
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class infoboxText : public Behaviour {
  public:
    void onEnable() override {
        if (Transform* t = transform().find("infoboxText"))
            setShownText(t->gameObject(), globals(engine()).infoboxText);
        askForInterstitial(engine());
    }

    void CloseTip() { gameObject().setActive(false); }
};

HH_SCRIPT(infoboxText) {
    t.op("CloseTip", &infoboxText::CloseTip);
}

}  // namespace hh::game
