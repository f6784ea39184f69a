// The rewarded video's stand-in over the game: a dark screen with the seconds
// left, and a close button that gives the reward up. The ad system puts it
// up while the service's overlay is active; it removes itself once the video
// has ended either way.
#include <algorithm>
#include <cmath>

#include "game/ShownText.h"
#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/services/NumberText.h"
#include "platform/ui/Ui.h"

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
        Transform& root = gameObject().transform();
        if (GameObject* count = child(root, "TextCountdown"))
            setShownText(*count, formatInt(static_cast<int>(std::ceil(o.secondsLeft))));
        // The service tells only what is left; the first value seen is the
        // whole length, near enough for a progress bar.
        length_ = std::max(length_, o.secondsLeft);
        GameObject* fill = child(root, "Fill");
        GameObject* bar = child(root, "Bar");
        auto* fillRect = fill ? fill->getComponent<RectTransform>() : nullptr;
        auto* barRect = bar ? bar->getComponent<RectTransform>() : nullptr;
        if (fillRect && barRect && length_ > 0)
            fillRect->size.x = barRect->size.x * (1.0f - o.secondsLeft / length_);
    }

    void CloseVideo() {
        if (AdService* ads = gameRun(engine()).ads.get()) ads->closeOverlay();
    }

  private:
    float length_ = 0;
};

HH_SCRIPT(PanelRewarded) {
    t.op("CloseVideo", &PanelRewarded::CloseVideo);
}

}  // namespace hh::game
