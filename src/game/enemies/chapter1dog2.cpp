// The dog that finishes the grandfather's bad ending: 5 s after the whistle
// it lunges, and 0.7 s later the death panel comes up.
#include "game/enemies/BadEnd.h"

namespace hh::game {

class chapter1dog2 : public BadEndDog {
  public:
    float Timer1 = 5.0f;
    float Timer2 = 0.7f;

    chapter1dog2() : BadEndDog(1.5f) {}

    void update() override {
        BadEndDog::update();
        if (Action == 2) {
            Timer1 -= deltaTime();
            if (Timer1 <= 0) {
                Action = 3;
                if (NavAgent* a = navMeshAgent.get()) a->setSpeed(11.0f);
                SetAnimate("isAttacking");
                playSound(*this, "sound/soundDogAttack");
            }
        } else if (Action == 3) {
            Timer2 -= deltaTime();
            if (Timer2 <= 0) {
                Action = 4;
                playSound(*this, "soundHuman/SoundDeathMe");
                showDeathPanel(gameObject().scene());
            }
        }
    }
};

HH_SCRIPT(chapter1dog2) {
    describeBadEndDog(t);
    t.field("Timer1", &chapter1dog2::Timer1);
    t.field("Timer2", &chapter1dog2::Timer2);
}

}  // namespace hh::game
