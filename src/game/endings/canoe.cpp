// The boat of chapter 2: with the paddle in hand, a tap takes the player out
// by water.
#include "game/endings/Escape.h"
#include "game/world/Hints.h"
#include "game/world/TapRule.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace hh::game {

namespace {
constexpr TapRule kBoatReach{4.0f};
}

class canoe : public Behaviour {
  public:
    ObjectRef Player;
    // No press yet: a release in the first moments of a level must not pass
    // for a tap with the paddle.
    float clickTime = -1;

    void onCreate() override { Player = findPlayer(*this); }

    void onPress() override {
        if (!kBoatReach.inReach(*this, Player)) return;
        if (globals(engine()).SelectObject == "canoePaddle")
            clickTime = time();
        else
            ShowHintText(gameObject().scene(), "Text46");
    }
    void onRelease() override {
        if (kBoatReach.release(*this, Player, clickTime)) TakeObject();
    }

    void TakeObject() { escapeChapter2(*this, &VariblesGlobal::Achievement3, 0); }

    void SoundComplete() { playCompletion(*this); }
};

HH_SCRIPT(canoe) {
    t.field("Player", &canoe::Player);
    t.field("clickTime", &canoe::clickTime);
    t.op("TakeObject", &canoe::TakeObject);
    t.op("SoundComplete", &canoe::SoundComplete);
}

}  // namespace hh::game
