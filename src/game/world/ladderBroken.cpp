// The broken ladder, mended with the hammer once the nails have been found.
// Neither the hammer nor the nails are used up.
#include "game/state/GameRun.h"
#include "game/world/DoorParts.h"
#include "game/world/Obstacle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

class ladderBroken : public Obstacle {
  public:
    ObjectRef set_ladderLong;

    ladderBroken() : Obstacle({TapRule{5.0f}, "Molotok", "Text44", HintRequest::Show}) {}

    void onCreate() override {
        Obstacle::onCreate();
        takeHidden(set_ladderLong, "ladderLong811u82");
    }
    void TakeObject() override {
        playSound(gameObject(), "Sound/SoundComplete");
        reveal(set_ladderLong);
        gameObject().scene().destroy(gameObject());
    }

  protected:
    bool toolInHand() const override { return Obstacle::toolInHand() && globals(engine()).game2_Gvozdi > 0; }
};

HH_SCRIPT(ladderBroken) {
    describeObstacle(t);
    t.field("set_ladderLong", &ladderBroken::set_ladderLong);
    describeTakeObject(t);
}

}  // namespace hh::game
