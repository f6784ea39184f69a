// The win screen of "final2": the first panel 18 s in, while the music of
// the finale fades; the buttons' panel about ten seconds later.
#include "game/endings/EndScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

// State orders the show: 0 waits for Panel1, 1 fades the music and waits for Panel2, 2 is
// finished.
class Game2FinishPromo : public Behaviour {
  public:
    ObjectRef Panel1;
    ObjectRef Panel2;
    float Timer1 = 18.0f;
    // Runs alongside Timer1 rather than after it, so the 28 s include the first 18.
    float Timer2 = 28.0f;
    int State = 0;

    void onCreate() override {
        Scene& scene = gameObject().scene();
        showMessage(scene, "TextRate", "Text30");
        showMessage(scene, "TextMain", "Text31");
        showMessage(scene, "FinishText", "Text29");
        State = 0;
        if (GameObject* p = Panel1.get()) p->setActive(false);
    }

    void update() override {
        const float dt = deltaTime();
        Timer1 -= dt;
        // The early return leaves the music and Timer2 alone for this one frame; the fade begins
        // on the next.
        if (Timer1 < 0 && State == 0) {
            State = 1;
            if (GameObject* p = Panel1.get()) p->setActive(true);
            return;
        }
        // Volume drops by 1 per second, so a source at 0.8 is silent after about 0.8 s and the
        // clamp then holds it at 0. A missing object or source is passed over.
        if (State == 1)
            for (const char* name : {"Finish1", "Finish2"})
                if (GameObject* music = gameObject().scene().find(name))
                    if (auto* sound = music->getComponent<AudioSource>())
                        sound->setVolume(std::max(0.0f, sound->volume - dt));
        Timer2 -= dt;
        // Requiring State 1 keeps Panel2 from opening before Panel1, whatever the two timers are
        // set to.
        if (Timer2 < 0 && State == 1) {
            State = 2;
            if (GameObject* p = Panel2.get()) p->setActive(true);
        }
    }

    void ButtonMainMenu() { backToMainMenu(*this); }
    void RateGame() { rateTheGame(*this); }
};

HH_SCRIPT(Game2FinishPromo) {
    t.field("Panel1", &Game2FinishPromo::Panel1);
    t.field("Panel2", &Game2FinishPromo::Panel2);
    t.field("Timer1", &Game2FinishPromo::Timer1);
    t.field("Timer2", &Game2FinishPromo::Timer2);
    t.field("State", &Game2FinishPromo::State);
    t.op("ButtonMainMenu", &Game2FinishPromo::ButtonMainMenu);
    t.op("RateGame", &Game2FinishPromo::RateGame);
}

}  // namespace hh::game
