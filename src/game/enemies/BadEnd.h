// What the scripts of the bad-ending scene share: the staged camera ride,
// the actors' turn towards the fallen player, their animation switch and the
// death panel that ends the scene.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/enemies/AnimationSwitch.h"
#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"

namespace hh::game {

inline constexpr int kLastStage = 13;  // the ride is over

inline BadEndActors& badEndActors(Engine& e) {
    return gameRun(e).enemies.badEnd;
}

// The scene holds both endings; each of their scripts belongs to one
// (BadEndNumber) and removes its object in the other. False when it did.
inline bool keepForEnding(const Behaviour& self, int ending) {
    if (globals(self.engine()).BadEndNumber == ending) return true;
    self.gameObject().scene().destroy(self.gameObject());
    return false;
}

inline void showDeathPanel(Scene& scene) {
    openPanel(scene, "UI/PanelDeath", "mPanelDead");
}

inline void playSound(const Behaviour& self, const char* resource) {
    self.gameObject().scene().instantiate(resource, self.transform().position(), Quat::identity());
}

// Each frame a tenth of the way round towards facing `target` level.
inline void turnTowards(Transform& self, const ObjectRef& target) {
    const GameObject* t = target.get();
    if (!t) return;
    Vec3 at = t->transform().position();
    Vec3 flat{at.x - self.position().x, 0, at.z - self.position().z};
    if (flat.lengthSquared() < 1e-8f) return;
    self.setRotation(Quat::slerp(self.rotation(), Quat::lookRotation(flat), 0.1f));
}

// How far the look point moves per second in each stage (the ride's 13).
using LookMoves = std::array<Vec3, 13>;

// The camera of one ending. The stages' durations are scene data, the look
// point's moves the ending's table; what else a stage does is the ending's
// own.
class BadEndCamera : public Behaviour {
  public:
    Vec3 CamPos;
    Vec3 LookPos;
    ObjectRef LookCamera1;
    ComponentRef<AudioSource> Drag;
    std::vector<float> TimerLook;
    float TimerMove = 17.5f;
    int StateLook = 0;
    int StateAddForce = 0;
    int StateDeath = 0;

  protected:
    BadEndCamera(std::vector<float> stages, const LookMoves& moves)
        : TimerLook(std::move(stages)), moves_(moves) {}

    // The ride starts where the camera and its look point stand in the scene.
    void takePlaces(const char* lookName) {
        CamPos = transform().position();
        if (GameObject* look = gameObject().scene().find(lookName)) {
            LookCamera1 = look->ref();
            LookPos = look->transform().position();
        }
        Drag = ComponentRef<AudioSource>(gameObject().ref());
    }

    // At most one stage ends per frame, so even a stage shorter than a frame
    // gets one frame of its own.
    void stageClock(float dt) {
        if (StateLook > 12 || StateLook >= static_cast<int>(TimerLook.size())) return;
        TimerLook[StateLook] -= dt;
        if (TimerLook[StateLook] < 0) ++StateLook;
    }

    // The current stage's move of the look point; a stage without one
    // leaves the point alone.
    void moveLook(float dt) {
        if (StateLook < 0 || StateLook >= static_cast<int>(moves_.size())) return;
        const Vec3 velocity = moves_[StateLook];
        if (velocity == Vec3{}) return;
        LookPos += velocity * dt;
        if (GameObject* look = LookCamera1.get()) look->transform().setPosition(LookPos);
    }

    // True the first time for `flag` (a stage's once-action), false after.
    static bool once(int& flag) {
        if (flag != 0) return false;
        flag = 1;
        return true;
    }

    void lookAtPoint() {
        if (GameObject* look = LookCamera1.get()) transform().lookAt(look->transform().position());
    }

    void muteDrag() {
        if (AudioSource* s = Drag.get()) s->setVolume(0);
    }

    // From here on the camera falls and rolls by physics alone.
    void push(Vec3 force) {
        Rigidbody* body = gameObject().getComponent<Rigidbody>();
        if (!body) body = &gameObject().addComponent<Rigidbody>();
        body->setEnabled(true);
        body->addForce(force);
    }
    void stopBody() {
        if (auto* body = gameObject().getComponent<Rigidbody>()) body->setEnabled(false);
    }

  private:
    const LookMoves& moves_;
};

// One of the old people standing over the player in their own ending.
class BadEndActor : public Behaviour {
  public:
    ObjectRef Player;  // what it faces, set in the scene
    std::string AnimT2;

    void SetAnimate(std::string name) { switchAnimation(*this, AnimT2, name, kOldPeopleBools); }
};

template <class T>
void describeBadEndActor(TypeBuilder<T>& t) {
    t.template field<ObjectRef>("Player", &T::Player);
    t.template field<std::string>("AnimT2", &T::AnimT2);
    t.template op<std::string>("SetAnimate", &T::SetAnimate);
}

template <class T>
void describeBadEndCamera(TypeBuilder<T>& t) {
    t.template field<Vec3>("CamPos", &T::CamPos);
    t.template field<Vec3>("LookPos", &T::LookPos);
    t.template field<ObjectRef>("LookCamera1", &T::LookCamera1);
    t.template property<ObjectRef>(
        "Drag", [](const T& c) { return c.Drag.object(); },
        [](T& c, ObjectRef r) { c.Drag = ComponentRef<AudioSource>(r); });
    t.template field<std::vector<float>>("TimerLook", &T::TimerLook);
    t.template field<float>("TimerMove", &T::TimerMove);
    t.template field<int>("StateLook", &T::StateLook);
    t.template field<int>("StateAddForce", &T::StateAddForce);
    t.template field<int>("StateDeath", &T::StateDeath);
}

// One of the three dogs the grandfather whistles for.
class BadEndDog : public Behaviour {
  public:
    ComponentRef<NavAgent> navMeshAgent;
    std::string AnimT2;
    int Action = 0;  // 0 waiting, 1 called, 2 running

    void SetAnimate(std::string name) { switchAnimation(*this, AnimT2, name, kDogBools); }

    void onCreate() override {
        navMeshAgent = ComponentRef<NavAgent>(gameObject().ref());
        if (NavAgent* a = navMeshAgent.get()) a->setSpeed(speed_);
        SetAnimate("isWalking2");
    }

    void update() override {
        if (Action == 0 && globals(engine()).BadEndDog1 == 1) Action = 1;
        if (Action == 1) {
            Action = 2;
            if (GameObject* master = gameObject().scene().find("GrandPa1"))
                if (NavAgent* a = navMeshAgent.get()) a->setDestination(master->transform().position());
        }
    }

  protected:
    explicit BadEndDog(float speed) : speed_(speed) {}

  private:
    float speed_;
};

template <class T>
void describeBadEndDog(TypeBuilder<T>& t) {
    t.template property<ObjectRef>(
        "navMeshAgent", [](const T& d) { return d.navMeshAgent.object(); },
        [](T& d, ObjectRef r) { d.navMeshAgent = ComponentRef<NavAgent>(r); });
    t.template field<std::string>("AnimT2", &T::AnimT2);
    t.template field<int>("Action", &T::Action);
    t.template op<std::string>("SetAnimate", &T::SetAnimate);
}

}  // namespace hh::game
