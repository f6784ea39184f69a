// The grandmother's bad ending: the camera is the fallen player, dragged
// along the floor while it looks about, lifted, kicked aside, and the death
// panel comes up.
#include "game/enemies/BadEnd.h"

namespace hh::game {

namespace {
// Stage 7 also lifts the camera.
constexpr LookMoves kLookMoves{{{2.0f, 0, 0},
                                {3.0f, 0, 0},
                                {2.0f, 0, -0.15f},
                                {1.6f, 0, 0.3f},
                                {2.0f, 0, -0.15f},
                                {},
                                {0, -1.2f, -5.0f},
                                {7.0f, 0.003f, 6.2f},
                                {},
                                {},
                                {},
                                {},
                                {}}};
}  // namespace

// Runs the other ending on the same base, with its own timings and look table. The camera follows
// CamPos through stage 9, and from stage 10 the push moves it instead.
class chapter1mabbie1 : public BadEndCamera {
  public:
    chapter1mabbie1() : BadEndCamera({3, 3, 3, 3, 4, 1, 1, 1.1f, 0.04f, 1, 1, 1.2f, 1}, kLookMoves) {}

    void onCreate() override {
        // The second argument picks the ending: 0 here, 1 in chapter1grandpa1. The places are
        // taken only if this object is kept.
        if (keepForEnding(*this, 0)) takePlaces("LookCamera1");
    }

    void update() override {
        if (gameObject().destroyed()) return;
        const float dt = deltaTime();
        TimerMove -= dt;
        // Drags the camera along x at 2 per second while TimerMove lasts, so half a second covers
        // 1.
        if (TimerMove > 0) CamPos.x += 2.0f * dt;
        // Aims before this frame's look and position changes, unlike chapter1grandpa1, which aims
        // last.
        lookAtPoint();
        stageClock(dt);
        moveLook(dt);
        stage(dt);
        if (StateLook < 10) transform().setPosition(CamPos);
    }

  private:
    void stage(float dt) {
        switch (StateLook) {
            case 6:
                muteDrag();
                break;
            case 7:
                // The lift reaches the screen in the same frame, because CamPos is written to the
                // transform after stage().
                CamPos.y += 0.8f * dt;
                break;
            case 9:
                // Repeating this write is harmless, so it needs no flag; chapter1mabbie1mabbie
                // attacks while it reads 1.
                badEndActors(engine()).mabbieAction = 1;
                break;
            case 10:
                if (once(StateAddForce)) {
                    playSound(*this, "sound/kickSound");
                    playSound(*this, "soundHuman/SoundMabbieLaught2");
                    // Sideways along the camera's own right, so the direction depends on where it
                    // is looking.
                    push(transform().right() * 100.0f);
                }
                break;
            case 12:
                if (once(StateDeath)) {
                    playSound(*this, "sound/deadman");
                    showDeathPanel(gameObject().scene());
                }
                break;
            default:
                break;
        }
    }
};

HH_SCRIPT(chapter1mabbie1) {
    describeBadEndCamera(t);
}

}  // namespace hh::game
