// One button of the keypad by the code door. The keypad keeps only the last
// four keys typed, so the code opens the lock whenever the last four spell
// it: no enter key, no clearing, no limit on tries. The button that completed
// the code types nothing more, though it still beeps.
#include <string>

#include "game/OwnMeshes.h"
#include "game/state/GameRun.h"
#include "game/world/DoorParts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

namespace {
constexpr float kPushIn = 0.015f;  // world x, scene units
constexpr size_t kCodeLength = 4;
}  // namespace

class CODE : public Behaviour {
  public:
    std::string NameB;  // the digit this button types
    float PositionX = 0;
    bool ActivateCode = false;
    ObjectRef Player;
    ObjectRef CodeColorRed;
    ObjectRef CodeColorGreen;
    float clickTime = 0;

    void onCreate() override {
        Player = findPlayer(*this);
        PositionX = transform().position().x;
        Scene& scene = gameObject().scene();
        if (GameObject* red = scene.find("CodeColorRed")) CodeColorRed = red->ref();
        if (GameObject* green = scene.find("CodeColorGreen")) {
            CodeColorGreen = green->ref();
            showMeshes(*green, false);
        }
    }
    void onPress() override {
        if (kPanelReach.press(*this, Player, clickTime)) moveTo(PositionX + kPushIn);
    }
    void onRelease() override {
        moveTo(PositionX);
        if (kPanelReach.release(*this, Player, clickTime)) TakeObject();
    }
    void TakeObject() {
        VariblesGlobal& v = globals(engine());
        Vec3 here = transform().position();
        if (!ActivateCode) {
            v.CODEnumber += NameB;
            if (v.CODEnumber.size() > kCodeLength) v.CODEnumber.erase(0, v.CODEnumber.size() - kCodeLength);
            if (v.CODEnumber == v.CODEnumberGenerate) {
                ActivateCode = true;
                if (GameObject* red = CodeColorRed.get()) showMeshes(*red, false);
                if (GameObject* green = CodeColorGreen.get()) showMeshes(*green, true);
                v.CODEnumberGenerateOpen = "OPEN";
                playSoundAt(gameObject(), "Sound/openCode", here);
            }
        }
        playSoundAt(gameObject(), "Sound/soundBeep", here);
    }

  private:
    void moveTo(float x) {
        Vec3 p = transform().position();
        transform().setPosition({x, p.y, p.z});
    }
};

HH_SCRIPT(CODE) {
    t.field("NameB", &CODE::NameB);
    t.field("PositionX", &CODE::PositionX);
    t.field("ActivateCode", &CODE::ActivateCode);
    t.field("Player", &CODE::Player);
    t.field("CodeColorRed", &CODE::CodeColorRed);
    t.field("CodeColorGreen", &CODE::CodeColorGreen);
    t.field("clickTime", &CODE::clickTime);
    t.op("TakeObject", &CODE::TakeObject);
}

}  // namespace hh::game
