// The fields and operations every antagonist script exposes, under the names
// its own kind gives them (the catch camera and the home position are named
// after the character), and its class-wide PositionGo and PositionOld.
#pragma once

#include "game/enemies/Antagonist.h"
#include "game/state/GameRun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflect.h"
#include "platform/nav/NavAgent.h"

namespace hh::game {

// K is a template argument, not a parameter, so the captureless lambdas below can name it and
// still convert to plain function pointers. Each kind thus gets accessors bound to its own record.
template <const AntagonistKind& K, class T>
void describeAntagonist(TypeBuilder<T>& t) {
    const AntagonistNames& n = K.names;
    t.template field<ObjectRef>("Player", &T::Player);
    // The exposed name depends on the kind: catchCamera appears as CameraGrandPA for kGrandfather,
    // but as CameraGrandMA for kGrandmother and kDog.
    t.template field<ObjectRef>(n.camera, &T::catchCamera);
    // Held as a typed component reference but exposed as an object reference, so the setter wraps
    // the object again.
    t.template property<ObjectRef>(
        "StepSound", [](const T& a) { return a.StepSound.object(); },
        [](T& a, ObjectRef r) { a.StepSound = ComponentRef<AudioSource>(r); });
    t.template field<Vec3>(n.cameraPos, &T::cameraPos);
    t.template field<Vec3>(n.cameraRot, &T::cameraRot);
    t.template field<Vec3>(n.home, &T::homePos);
    t.template property<ObjectRef>(
        "navMeshAgent", [](const T& a) { return a.navMeshAgent.object(); },
        [](T& a, ObjectRef r) { a.navMeshAgent = ComponentRef<NavAgent>(r); });
    t.template field<std::string>("AnimT2", &T::AnimT2);
    t.template field<int>("State", &T::State);
    t.template field<float>("TimerSearch", &T::TimerSearch);
    t.template field<float>("TimerDie", &T::TimerDie);
    t.template field<float>("TimerZastryala", &T::TimerZastryala);
    t.template field<float>("TimerAttack", &T::TimerAttack);
    t.template field<float>("TimerAttackOfftime", &T::TimerAttackOfftime);
    t.template field<float>("TimerSee", &T::TimerSee);
    t.template field<float>("AngleSee", &T::AngleSee);
    t.template op<Vec3>("TeleporteT", &T::TeleporteT);
    t.template op<std::string>("SetAnimate", &T::SetAnimate);
    // The cast gives the pointer the exact member type; the call through it still dispatches
    // virtually.
    t.op("GoDefault", static_cast<void (T::*)()>(&T::GoDefault));
    // Returns a reference into the engine's game run, so a write here changes the target the
    // antagonist itself uses.
    t.classField(
        "PositionGo", +[](Engine& e) -> Vec3& { return K.record(gameRun(e).enemies).PositionGo; });
    t.classField(
        "PositionOld", +[](Engine& e) -> Vec3& { return K.record(gameRun(e).enemies).PositionOld; });
}

}  // namespace hh::game
