// The drink button with its counter. One drink at a time: a press while a
// drink still works is ignored. The button goes away with the last drink and
// a pick-up brings a new one.
#include "game/ShownText.h"
#include "game/player/Lookup.h"
#include "game/state/GameRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace hh::game {

namespace {
constexpr float kDrinkSeconds = 60;
}

class IcoBankaEnergy : public Behaviour {
  public:
    ObjectRef TextBankaEnergy;

    void onCreate() override {
        TextBankaEnergy = findOwnPart(*this, "TextBankaEnergy");
        showCount();
    }

    void StartEnergy() {
        VariblesGlobal& v = globals(engine());
        if (v.BankaEnergyTime > 0) return;
        v.BankaEnergy -= 1;
        v.BankaEnergyTime = kDrinkSeconds;
        showCount();
        playSound(*this, "Sound/SoundDrink");
        if (v.BankaEnergy <= 0) gameObject().scene().destroy(gameObject());
    }

  private:
    void showCount() {
        if (GameObject* text = TextBankaEnergy.get())
            setShownText(*text, std::to_string(globals(engine()).BankaEnergy));
    }
};

HH_SCRIPT(IcoBankaEnergy) {
    t.field("TextBankaEnergy", &IcoBankaEnergy::TextBankaEnergy);
    t.op("StartEnergy", &IcoBankaEnergy::StartEnergy);
}

}  // namespace hh::game
