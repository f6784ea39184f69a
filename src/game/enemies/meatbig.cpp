// The carcass: with the knife in hand, a tap cuts the one piece of meat from
// it, which is moved back below the carcass each time. It is never used up.
#include "game/state/GameRun.h"
#include "game/world/Hints.h"
#include "game/world/TapRule.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

namespace {
constexpr TapRule kTap{3.0f};
}

class meatbig : public Behaviour {
  public:
    ObjectRef Player;
    float clickTime = 0;

    void onCreate() override { Player = findPlayer(*this); }
    void onPress() override {
        if (!kTap.inReach(*this, Player)) return;
        if (globals(engine()).SelectObject == "Knife")
            kTap.press(*this, Player, clickTime);
        else
            ShowHintText(gameObject().scene(), "Text49");
    }
    void onRelease() override {
        if (kTap.release(*this, Player, clickTime)) TakeObject();
    }
    void TakeObject() {
        Scene& scene = gameObject().scene();
        scene.instantiate("Sound/SoundPut", transform().position(), Quat::identity());
        if (GameObject* piece = scene.find("gm_meat"))
            piece->transform().setPosition(transform().position() - Vec3{0, 1.0f, 0});
    }
};

HH_SCRIPT(meatbig) {
    t.field("Player", &meatbig::Player);
    t.field("clickTime", &meatbig::clickTime);
    t.op("TakeObject", &meatbig::TakeObject);
}

}  // namespace hh::game
