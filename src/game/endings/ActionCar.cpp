// The car of chapter 1: it stands without its front wheels, without petrol
// and locked. Each tap uses at most the one item in hand and says what is
// still missing; the key drives the player out once nothing else is.
#include "game/endings/Escape.h"
#include "game/world/Hints.h"
#include "game/world/TapRule.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace hh::game {

namespace {
constexpr TapRule kCarReach{5.0f};
}

// The repair state is split: carKoleso and carBenzin live in the shared globals, while the fitted
// wheels are scene objects switched on one by one. A completed tap ends in TakeObject, which first
// uses the item in hand and then picks a hint or the escape from the counters.
class ActionCar : public Behaviour {
  public:
    ObjectRef Player;
    ObjectRef NormalCar1_FrontLeftWheel;
    ObjectRef NormalCar1_FrontRightWheel;
    float clickTime = 0;

    void onCreate() override {
        Player = findPlayer(*this);
        NormalCar1_FrontLeftWheel = findRef(*this, "NormalCar1_FrontLeftWheel");
        NormalCar1_FrontRightWheel = findRef(*this, "NormalCar1_FrontRightWheel");
        if (GameObject* w = NormalCar1_FrontLeftWheel.get()) w->setActive(false);
        if (GameObject* w = NormalCar1_FrontRightWheel.get()) w->setActive(false);
        // The counters are not part of this object, so they are zeroed here to agree with the
        // wheels just hidden.
        VariblesGlobal& v = globals(engine());
        v.carKoleso = 0;
        v.carBenzin = 0;
    }

    void onPress() override { kCarReach.press(*this, Player, clickTime); }
    void onRelease() override {
        if (kCarReach.release(*this, Player, clickTime)) TakeObject();
    }

    // Using an item empties SelectObject, so the checks further down see the new counts and no
    // item. Tapping with wheel1, wheel2, jerrycan and keycar in turn gives Text5 (one wheel),
    // Text6 (two wheels, no petrol), Text7 and the escape. Petrol may come first: carBenzin
    // becomes 1, but the hint stays Text5 until two wheels are on.
    void TakeObject() {
        VariblesGlobal& v = globals(engine());
        if (v.SelectObject == "wheel1") mountWheel(NormalCar1_FrontLeftWheel);
        if (v.SelectObject == "wheel2") mountWheel(NormalCar1_FrontRightWheel);
        if (v.SelectObject == "jerrycan") {
            ++v.carBenzin;
            v.SelectObject = "";
            SoundComplete();
        }
        Scene& scene = gameObject().scene();
        // The order ranks what is missing. A key used too early ends at one of the first two hints
        // and stays in hand.
        if (v.carKoleso < 2)
            ShowHintText(scene, "Text5");
        else if (v.carBenzin == 0)
            ShowHintText(scene, "Text6");
        else if (v.SelectObject == "keycar")
            escape();
        else
            ShowHintText(scene, "Text7");
    }

    void SoundComplete() { playCompletion(*this); }

  private:
    // The count rises even if the wheel object was not found, so a scene without it can still be
    // finished.
    void mountWheel(ObjectRef wheel) {
        VariblesGlobal& v = globals(engine());
        if (GameObject* w = wheel.get()) w->setActive(true);
        ++v.carKoleso;
        v.SelectObject = "";
        SoundComplete();
    }

    // The key stays in hand: the scene change ends the level.
    void escape() {
        VariblesGlobal& v = globals(engine());
        // A player replaying the chapter at Level 2 skips this block and keeps that level; the
        // achievement is saved further down either way.
        if (v.Level <= 1) {
            v.Level = 1;
            saveProgress(engine());
        }
        showLoadingPanel(gameObject().scene());
        SoundComplete();
        v.Achievement1 = 1;
        saveProgress(engine());
        engine().loadScene("final");
    }
};

HH_SCRIPT(ActionCar) {
    t.field("Player", &ActionCar::Player);
    t.field("NormalCar1_FrontLeftWheel", &ActionCar::NormalCar1_FrontLeftWheel);
    t.field("NormalCar1_FrontRightWheel", &ActionCar::NormalCar1_FrontRightWheel);
    t.field("clickTime", &ActionCar::clickTime);
    t.op("TakeObject", &ActionCar::TakeObject);
    t.op("SoundComplete", &ActionCar::SoundComplete);
}

}  // namespace hh::game
