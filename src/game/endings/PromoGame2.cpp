// The opening of chapter 2: a camera flight over the grounds while the
// antagonists stand frozen. It sinks for 4 s, glides for 6 s and watches its
// look point rise for 7 s, then gives the screen to the chapter title.
#include "game/endings/Escape.h"
#include "game/world/TapRule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflect.h"

namespace hh::game {

namespace {
constexpr float kLowest = 1.8f;
}

// State1 to State3 select the stage: descend, glide, raisePoint. The stages change Xpos, Ypos,
// Zpos and SpeedX, and update writes the position to the transform once at the end, so a move made
// directly on the transform would be overwritten.
class PromoGame2 : public Behaviour {
  public:
    ObjectRef Player;
    ObjectRef PromoSphere;
    float Xpos = 0, Ypos = 0, Zpos = 0;
    float YYpos = 0;
    float Yrot = 0;
    float SpeedX = 5.0f;
    float TimeLeft1 = 4.0f, TimeLeft2 = 0, TimerLeft3 = 0;
    int State1 = 0, State2 = 0, State3 = 0;

    void onCreate() override {
        // The raise must come before the position is copied into Xpos, Ypos and Zpos, or the first
        // update would undo it.
        transform().setPosition(transform().position() + Vec3{0, 3.0f, 0});
        Player = findPlayer(*this);
        PromoSphere = findRef(*this, "PromoSphere");
        Vec3 p = transform().position();
        Xpos = p.x;
        Ypos = p.y;
        Zpos = p.z;
        if (GameObject* s = PromoSphere.get()) YYpos = s->transform().position().y;
        Yrot = 90;
        transform().setEulerAngles({0, Yrot, 0});
        globals(engine()).PauseGame = true;
    }

    void update() override {
        if (gameObject().destroyed()) return;
        const float dt = deltaTime();
        // Tested in stage order, so a stage that runs out starts the next within the same frame,
        // and that frame's dt also counts against the new timer.
        if (State1 == 0) descend(dt);
        if (State2 == 1) glide(dt);
        if (State3 == 1) raisePoint(dt);
        // Forward motion goes on through all the stages; the first 4 s at speed 5 cover about 20
        // units.
        Xpos += SpeedX * dt;
        if (GameObject* s = PromoSphere.get()) transform().lookAt(s->transform().position());
        transform().setPosition({Xpos, Ypos, Zpos});
    }

  private:
    void descend(float dt) {
        TimeLeft1 -= dt;
        if (TimeLeft1 > 0) {
            // The height tested is the one set last frame, so the camera can end up to one step
            // below kLowest. In 4 s it sinks by 3.6 units at most, give or take a frame.
            if (transform().position().y > kLowest) Ypos -= 0.9f * dt;
            return;
        }
        TimeLeft2 = 6;
        State1 = 1;
        State2 = 1;
    }

    void glide(float dt) {
        TimeLeft2 -= dt;
        if (TimeLeft2 > 0) {
            // From 5 the speed reaches 1 after about 4.4 s, and the z drift of about 4 units stops
            // with it. The rest of the 6 s continues at roughly 1 unit per second, still rising.
            if (SpeedX > 1.0f) {
                SpeedX -= 0.9f * dt;
                Zpos += 0.9f * dt;
            }
            Ypos += 0.2f * dt;
            return;
        }
        State2 = 0;
        State3 = 1;
        TimerLeft3 = 7;
    }

    void raisePoint(float dt) {
        TimerLeft3 -= dt;
        if (TimerLeft3 > 0) {
            // Lifts the look point by about 10.5 units in 7 s, which tilts the view upwards as
            // update aims at it.
            YYpos += 1.5f * dt;
            if (GameObject* s = PromoSphere.get()) {
                Vec3 p = s->transform().position();
                s->transform().setPosition({p.x, YYpos, p.z});
            }
        } else {
            Scene& scene = gameObject().scene();
            openPanel(scene, "UI/Chapter2", "Chapter2");
            if (GameObject* block = scene.find("PanelBlock")) scene.destroy(*block);
            // The rest of this update still runs; the destroyed check at its top stops later ones.
            scene.destroy(gameObject());
        }
        // The antagonists wake during the last second, under the fading sound.
        if (TimerLeft3 < 1.0f) {
            if (auto* sound = gameObject().getComponent<AudioSource>())
                sound->setVolume(std::max(0.0f, sound->volume - dt));
            // The closing branch gets here too, since a timer below 0 is also below 1: a long
            // frame that jumps from 1.2 to -0.3 still lifts the pause set in onCreate.
            globals(engine()).PauseGame = false;
        }
    }
};

HH_SCRIPT(PromoGame2) {
    t.field("Player", &PromoGame2::Player);
    t.field("PromoSphere", &PromoGame2::PromoSphere);
    t.field("Xpos", &PromoGame2::Xpos);
    t.field("Ypos", &PromoGame2::Ypos);
    t.field("Zpos", &PromoGame2::Zpos);
    t.field("YYpos", &PromoGame2::YYpos);
    t.field("Yrot", &PromoGame2::Yrot);
    t.field("SpeedX", &PromoGame2::SpeedX);
    t.field("TimeLeft1", &PromoGame2::TimeLeft1);
    t.field("TimeLeft2", &PromoGame2::TimeLeft2);
    t.field("TimerLeft3", &PromoGame2::TimerLeft3);
    t.field("State1", &PromoGame2::State1);
    t.field("State2", &PromoGame2::State2);
    t.field("State3", &PromoGame2::State3);
}

}  // namespace hh::game
