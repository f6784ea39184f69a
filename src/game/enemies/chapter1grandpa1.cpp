// The grandfather's bad ending: the camera is the fallen player; he throws
// it down, walks off and whistles for his dogs, which finish it.
#include "game/enemies/BadEnd.h"

namespace hh::game {

namespace {
// Thirteen rows, matching the thirteen numbers given to the constructor; stage() below acts on
// stages up to 12, so a change to one table has to be carried through the others.
constexpr LookMoves kLookMoves{{{0, 0, -0.6f},
                                {0, 0, -0.2f},
                                {-0.2f, 0, -0.4f},
                                {0.5f, 0, -1.0f},
                                {-0.2f, 0, -1.0f},
                                {},
                                {},
                                {},
                                {0, -1.0f, -22.0f},
                                {},
                                {},
                                {},
                                {}}};
}  // namespace

// Plays the ending as numbered stages: the base class helpers advance the clock and the look, and
// stage() fires the cues belonging to StateLook. Since stage() runs in each frame of a stage, the
// one-time cues are guarded by flags passed to once().
class chapter1grandpa1 : public BadEndCamera {
  public:
    int StateDestroy = 0;
    int StateSvist = 0;

    chapter1grandpa1() : BadEndCamera({1, 1, 1, 3, 2, 4, 1, 2, 2, 1, 1, 1.2f, 1}, kLookMoves) {}

    void onCreate() override {
        // Both endings clear the call, so the dogs never run in hers.
        badEndActors(engine()).grandpaAction = 0;
        // Cleared before the keepForEnding test, so it happens whichever ending is kept.
        globals(engine()).BadEndDog1 = 0;
        if (keepForEnding(*this, 1)) takePlaces("LookCamera2");
    }

    void update() override {
        if (gameObject().destroyed()) return;
        const float dt = deltaTime();
        TimerMove -= dt;
        // Drifts along negative z while TimerMove lasts; half a second moves it 0.4.
        if (TimerMove > 0) CamPos.z -= 0.8f * dt;
        stageClock(dt);
        moveLook(dt);
        stage();
        // From stage 6 the position is no longer written, because doing so would undo the push
        // given there.
        if (StateLook < 6) transform().setPosition(CamPos);
        lookAtPoint();
    }

  private:
    void stage() {
        switch (StateLook) {
            case 6:
                muteDrag();
                if (once(StateAddForce)) {
                    playSound(*this, "soundHuman/SoundMabbieLaught1");
                    playSound(*this, "sound/SoundDropMe");
                    // Cues chapter1grandpa1grandpa, which starts walking when it reads 1.
                    badEndActors(engine()).grandpaAction = 1;
                    // The negative factor pushes the camera backwards, away from where it faces.
                    push(transform().forward() * -600.0f);
                }
                break;
            case 7:
                if (once(StateDestroy)) stopBody();
                break;
            case 8:
                if (once(StateSvist)) {
                    playSound(*this, "soundHuman/SoundSvist");
                    playSound(*this, "soundHuman/SoundDogs");
                    globals(engine()).BadEndDog1 = 1;
                }
                break;
            case 12:
                // Only the sound plays here; the death panel of this ending is raised by
                // chapter1dog2.
                if (once(StateDeath)) playSound(*this, "sound/deadman");
                break;
            default:
                break;
        }
    }
};

HH_SCRIPT(chapter1grandpa1) {
    describeBadEndCamera(t);
    t.field("StateDestroy", &chapter1grandpa1::StateDestroy);
    t.field("StateSvist", &chapter1grandpa1::StateSvist);
}

}  // namespace hh::game
