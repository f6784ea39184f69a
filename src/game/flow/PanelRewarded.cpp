// The rewarded video's stand-in over the game: a dark screen with the seconds
// left, and a close button that gives the reward up. The ad system puts it
// up while the service's overlay is active; it removes itself once the video
// has ended either way.
#include <cmath>

#include "game/ShownText.h"
#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/services/NumberText.h"

namespace hh::game {

class PanelRewarded : public Behaviour {
  public:
    void update() override {
        AdService* ads = gameRun(engine()).ads.get();
        AdOverlay o = ads ? ads->overlay() : AdOverlay{};
        if (!o.active) {
            gameObject().scene().destroy(gameObject());
            return;
        }
        if (GameObject* count = child(gameObject().transform(), "TextCountdown"))
            setShownText(*count, formatInt(static_cast<int>(std::ceil(o.secondsLeft))));
    }

    void CloseVideo() {
        if (AdService* ads = gameRun(engine()).ads.get()) ads->closeOverlay();
    }
};

HH_SCRIPT(PanelRewarded) {
    t.op("CloseVideo", &PanelRewarded::CloseVideo);
}

}  // namespace hh::game
