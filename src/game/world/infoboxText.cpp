// The hint box itself (template "UI/infobox"): every time it becomes visible
// it shows the stored message and asks for an interstitial a second later.
//
// A hint belongs to where it was given: the box goes when the player walks
// away from there (out of the zone that spoke, away from the door that
// would not open) or hides, and the tip icon brings it back. It replaces the
// passing tips that were up when it came.
#include "game/ShownText.h"
#include "game/flow/Ads.h"
#include "game/state/GameRun.h"
#include "game/world/Hints.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

namespace {
constexpr float kWalkedAway = 4.0f;  // scene units from where the box came up
}  // namespace

class infoboxText : public Behaviour {
  public:
    void onEnable() override {
        if (Transform* t = transform().find("infoboxText"))
            setShownText(t->gameObject(), globals(engine()).infoboxText);
        askForInterstitial(engine());
        clearPassingTips(gameObject().scene());
        GameObject* player = gameObject().scene().findWithTag("Player");
        player_ = player ? player->ref() : ObjectRef{};
        if (player) shownAt_ = player->transform().position();
    }

    void update() override {
        const GameObject* player = player_.get();
        if (globals(engine()).PlayerHide != 0 ||
            (player && distance(player->transform().position(), shownAt_) > kWalkedAway))
            CloseTip();
    }

    void CloseTip() { gameObject().setActive(false); }

  private:
    ObjectRef player_;
    Vec3 shownAt_;
};

HH_SCRIPT(infoboxText) {
    t.op("CloseTip", &infoboxText::CloseTip);
}

}  // namespace hh::game
