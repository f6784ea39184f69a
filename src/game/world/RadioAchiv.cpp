// The radio: a switch, silent at the start. The first time it is switched on
// it earns the radio achievement, saved at once.
#include "game/state/GameRun.h"
#include "game/state/SaveLoadG.h"
#include "game/world/PickUp.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace hh::game {

class RadioAchiv : public PickUp {
  public:
    RadioAchiv() : PickUp(kPickUpReach) {}

    void onCreate() override {
        PickUp::onCreate();
        source_ = ComponentRef<AudioSource>(gameObject().ref());
        if (AudioSource* s = source_.get()) s->setVolume(0);
    }

    void TakeObject() override {
        VariblesGlobal& v = globals(engine());
        if (v.Achievement4 == 0) {
            v.Achievement4 = 1;
            saveProgress(engine());
        }
        if (AudioSource* s = source_.get()) s->setVolume(s->volume == 0 ? 1.0f : 0.0f);
    }

  private:
    ComponentRef<AudioSource> source_;
};

HH_SCRIPT(RadioAchiv) {
    describePickUp(t, false);
}

}  // namespace hh::game
