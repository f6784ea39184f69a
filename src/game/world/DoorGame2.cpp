// The door of chapter 2 with power in it: nobody opens it, whatever they
// hold, until the cable elsewhere has been cut. The antagonists still walk
// through it.
#include "game/state/GameRun.h"
#include "game/world/Door.h"
#include "game/world/Hints.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

class DoorGame2 : public Door {
  public:
    void onCreate() override {
        remember();
        if (Open) turn(true);
    }
    void onPress() override {
        if (globals(engine()).game2_OpenDoor != 1) {
            ShowHintText(gameObject().scene(), "Text50");
            playSound(gameObject(), "Sound/doorClose");
            return;
        }
        DoorLeaf::onPress();
    }
};

HH_SCRIPT(DoorGame2) {
    describeDoor(t);
}

}  // namespace hh::game
