// The power cable, cut with the wire cutters. In chapter 1 it feeds the
// security camera, in chapter 2 the electrified door, whose green lamp comes
// on once the power is off. Without the cutters a tap says nothing: the
// cable is a clue of its own.
#include <string>

#include "game/state/GameRun.h"
#include "game/world/DoorParts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

class RedCabel : public Behaviour {
  public:
    ObjectRef Player;
    ObjectRef CodeDoorGreen;
    float clickTime = 0;
    std::string sceneName;

    void onCreate() override {
        Scene& scene = gameObject().scene();
        sceneName = scene.name();
        Player = findPlayer(*this);
        if (sceneName == "game2")
            if (GameObject* lamp = scene.find("CodeDoorGreen")) {
                CodeDoorGreen = lamp->ref();
                lamp->setActive(false);
            }
    }
    void onPress() override {
        if (globals(engine()).SelectObject == "Kusachki") kPanelReach.press(*this, Player, clickTime);
    }
    void onRelease() override {
        if (kPanelReach.release(*this, Player, clickTime)) TakeObject();
    }
    void TakeObject() {
        VariblesGlobal& v = globals(engine());
        if (sceneName == "game") {
            v.Camera01 = 1;
        } else if (sceneName == "game2") {
            v.game2_OpenDoor = 1;
            playSound(gameObject(), "sound/SoundElectricalReset");
            if (GameObject* lamp = CodeDoorGreen.get()) lamp->setActive(true);
        }
        gameObject().scene().destroy(gameObject());
    }
};

HH_SCRIPT(RedCabel) {
    t.field("Player", &RedCabel::Player);
    t.field("CodeDoorGreen", &RedCabel::CodeDoorGreen);
    t.field("clickTime", &RedCabel::clickTime);
    t.field("sceneName", &RedCabel::sceneName);
    t.op("TakeObject", &RedCabel::TakeObject);
}

}  // namespace hh::game
