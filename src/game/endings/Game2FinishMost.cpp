// The far end of the bridge: walking into it is the way out over land.
#include "game/endings/Escape.h"
#include "game/world/TapRule.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class Game2FinishMost : public Behaviour {
  public:
    ObjectRef Player;

    void onCreate() override {
        Player = findPlayer(*this);
        hideOwnMesh(*this);
    }

    void onTriggerEnter(GameObject& other) override {
        if (!other.compareTag("Player")) return;
        escapeChapter2(*this, &VariblesGlobal::Achievement2, 1);
    }

    void SoundComplete() { playCompletion(*this); }
};

HH_SCRIPT(Game2FinishMost) {
    t.field("Player", &Game2FinishMost::Player);
    t.op("SoundComplete", &Game2FinishMost::SoundComplete);
}

}  // namespace hh::game
