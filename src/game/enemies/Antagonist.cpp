#include "game/enemies/Antagonist.h"

#include "game/ShownText.h"
#include "game/state/GameRun.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace hh::game {

namespace {
constexpr float kEyeHeight = 1.7f;
constexpr float kAimHeight = 0.8f;
constexpr float kFarthestSight = 50.0f;
constexpr float kStandingStill = 0.01f;
constexpr float kStuckSeconds = 6.0f;
constexpr float kKickRoll = 45.0f;
}  // namespace

VariblesGlobal& Antagonist::state() const {
    return globals(engine());
}

Vec3 Antagonist::position() const {
    return transform().position();
}

Vec3 Antagonist::playerPosition() const {
    GameObject* p = Player.get();
    return p ? p->transform().position() : position();
}

float Antagonist::distanceToPlayer() const {
    return distance(playerPosition(), position());
}

void Antagonist::takeRig(std::string_view cameraName) {
    Scene& scene = gameObject().scene();
    StepSound = ComponentRef<AudioSource>(gameObject().ref());
    navMeshAgent = ComponentRef<NavAgent>(gameObject().ref());
    if (GameObject* p = scene.find("FPSController")) Player = p->ref();
    if (GameObject* cam = scene.find(cameraName)) {
        catchCamera = cam->ref();
        cameraPos = cam->transform().localPosition();
        cameraRot = cam->transform().localEulerAngles();
        cam->setActive(false);
    }
}

void Antagonist::setAnimate(std::string_view anim, std::initializer_list<const char*> bools, bool walking) {
    if (anim == AnimT2) return;
    AnimT2 = std::string(anim);
    if (Animator* a = gameObject().getComponent<Animator>()) {
        for (const char* b : bools) a->setBool(b, false);
        a->setBool(anim, true);
    }
    if (AudioSource* s = StepSound.get()) s->setVolume(walking ? 1.0f : 0.0f);
}

void Antagonist::TeleporteT(Vec3 PosTeleport) {
    if (NavAgent* a = navMeshAgent.get()) {
        a->setStopped(true);
        a->resetPath();
        a->warp(PosTeleport);
        a->setDestination(PosTeleport);
    }
    transform().setPosition(PosTeleport);
}

void Antagonist::pauseStep() {
    if (state().PauseGame) TeleporteT(position());
}

bool Antagonist::seesPlayer(float anyDirection) const {
    GameObject* player = Player.get();
    if (!player) return false;
    const VariblesGlobal& v = state();
    // The cheap rules first: most frames end here without a ray.
    if (v.PlayerHide != 0 || State == kKnockedOut || v.GameMode <= 0) return false;
    const Vec3 me = position(), target = player->transform().position();
    const float dist = distance(target, me);
    if (dist > kFarthestSight) return false;
    const Vec3 level{target.x, me.y, target.z};
    const float angle = angleBetween(transform().forward(), level - me);
    if (!(angle < AngleSee || dist <= anyDirection)) return false;

    PhysicsSystem* physics = engine().system<PhysicsSystem>();
    if (!physics) return false;
    const Vec3 eye = me + Vec3{0, kEyeHeight, 0};
    const Vec3 aim = target + Vec3{0, kAimHeight, 0};
    auto hit = physics->raycast(eye, (aim - eye).normalized());
    return hit && hit->object && hit->object->compareTag("PlayerHead");
}

void Antagonist::loseSightStep(float seconds) {
    int& see = seeFlag();
    if (see != 1) return;
    TimerSee += deltaTime();
    if (TimerSee > seconds) {
        see = 0;
        positionGo() = playerPosition();
    }
}

void Antagonist::stuckStep() {
    if (distance(positionOld(), position()) < kStandingStill && State == kWalk) {
        idle();
        TimerZastryala += deltaTime();
        if (TimerZastryala > kStuckSeconds) {
            TimerZastryala = 0;
            onStuck();
        }
    } else {
        TimerZastryala = 0;
    }
}

void Antagonist::keepPosition() {
    positionOld() = position();
}

void Antagonist::holdPlayer() {
    VariblesGlobal& v = state();
    v.PlayerHide = 1;
    v.BankaEnergyTime = 0;
    TeleporteT(position());
    if (GameObject* cam = catchCamera.get()) cam->setActive(true);
}

void Antagonist::knockCamera(float force) {
    VariblesGlobal& v = state();
    v.SelectObject = "";
    v.ActionDropDown = 1;
    GameObject* cam = catchCamera.get();
    if (!cam) return;
    Transform& t = cam->transform();
    Vec3 e = t.eulerAngles();
    e.z -= kKickRoll;
    t.setEulerAngles(e);
    if (auto* body = cam->getComponent<Rigidbody>()) {
        body->setKinematic(false);
        body->addForce(t.right() * force);
    }
}

void Antagonist::restoreAfterCatch() {
    VariblesGlobal& v = state();
    v.tCanvasUpDown = 0;
    v.PlayerHide = 0;
    v.Death += 1;
    if (GameObject* counter = gameObject().scene().find("IcoSkullText"))
        setShownText(*counter, std::to_string(v.Death));
    if (GameObject* cam = catchCamera.get()) {
        if (auto* body = cam->getComponent<Rigidbody>()) body->setKinematic(true);
        cam->transform().setLocalEulerAngles(cameraRot);
        cam->transform().setLocalPosition(cameraPos);
    }
    TimerAttackOfftime = 4.0f;
    v.tCanvasBlood = 0;
    if (GameObject* cam = catchCamera.get()) cam->setActive(false);
}

void Antagonist::respawnPlayer() {
    GameObject* player = Player.get();
    GameObject* spawn = gameObject().scene().find("SpawnPoint");
    if (!player || !spawn) return;
    // The controller would sweep the body back out of the way otherwise.
    auto* controller = player->getComponent<CharacterController>();
    if (controller) controller->setEnabled(false);
    player->transform().setPosition(spawn->transform().position());
    if (controller) controller->setEnabled(true);
}

bool Antagonist::kickStep() {
    holdPlayer();
    SetAnimate("attack");
    TimerAttack -= deltaTime();
    if (TimerAttack > 0) return false;
    state().tCanvasBlood = 1;
    knockCamera(state().SpeedKick);
    TimerAttack = 1.0f;
    State = kAfterKick;
    playSound("sound/kickSound");
    playSound("sound/deadman");
    return true;
}

void Antagonist::afterKickStep(int badEnd) {
    TimerAttackOfftime -= deltaTime();
    if (TimerAttackOfftime > 0) return;
    restoreAfterCatch();
    State = kWalk;
    respawnPlayer();
    TeleporteT(homePos);
    if (state().GameMode == 2) {
        state().BadEndNumber = badEnd;
        engine().loadScene("badend");
    }
}

void Antagonist::playSound(const char* resource) {
    gameObject().scene().instantiate(resource, position(), Quat::identity());
}

int Antagonist::randomBelow(int count) {
    return engine().random().range(0, count);
}

void Antagonist::onTriggerEnter(GameObject& other) {
    if (!other.compareTag("bullet") || State == kAttack || State == kAfterKick) return;
    State = kKnockedOut;
    TimerDie = stunSeconds();
}

void Antagonist::sightStep(float anyDirection, float catchRange) {
    if (!seesPlayer(anyDirection)) return;
    seeFlag() = 1;
    TimerSearch = 0;
    TimerSee = 0;
    if (distanceToPlayer() <= catchRange && State != kAttack && State != kAfterKick) State = kAttack;
    positionGo() = playerPosition();
}

void Antagonist::knockedOutStep() {
    TeleporteT(position());
    SetAnimate("die");
    TimerDie -= deltaTime();
    // Walks on to the target it had.
    if (TimerDie <= 0) State = kWalk;
}

}  // namespace hh::game
