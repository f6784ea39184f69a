#include "game/enemies/Antagonist.h"

#include "game/ShownText.h"
#include "game/player/PlayerPlacement.h"
#include "game/state/GameRun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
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
// Where the fallen view looks: this much of the catch camera's height above
// the feet, about the chest.
constexpr float kChestOfCameraHeight = 0.85f;
constexpr float kAfterKickSeconds = 4.0f;
}  // namespace

Antagonist::Antagonist(const AntagonistKind& kind)
    : TimerAttack(kind.attackSeconds), AngleSee(kind.angleSee), kind_(kind) {}

AntagonistRecord& Antagonist::record() const {
    return kind_.record(gameRun(engine()).enemies);
}

Vec3& Antagonist::positionGo() const {
    return record().PositionGo;
}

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

bool Antagonist::atTarget() const {
    return distance(positionGo(), position()) <= kind_.arrived;
}

void Antagonist::walkTo(Vec3 destination) {
    if (NavAgent* a = navMeshAgent.get()) a->setDestination(destination);
}

void Antagonist::setSpeed(float metresPerSecond) {
    if (NavAgent* a = navMeshAgent.get()) a->setSpeed(metresPerSecond);
}

void Antagonist::onCreate() {
    takeRig();
    if (kind_.startSpeed > 0) setSpeed(kind_.startSpeed);
    setUp();
    if (kind_.firstAnimation) SetAnimate(kind_.firstAnimation);
    applyMode();
}

// Takes the footstep loop, the agent, the player and the catch camera,
// remembers the camera's local pose and hides the camera.
void Antagonist::takeRig() {
    Scene& scene = gameObject().scene();
    StepSound = ComponentRef<AudioSource>(gameObject().ref());
    navMeshAgent = ComponentRef<NavAgent>(gameObject().ref());
    if (GameObject* p = scene.find("FPSController")) Player = p->ref();
    if (GameObject* cam = scene.find(kind_.catchCamera)) {
        catchCamera = cam->ref();
        cameraPos = cam->transform().localPosition();
        cameraRot = cam->transform().localEulerAngles();
        cam->setActive(false);
    }
}

void Antagonist::applyMode() {
    const int mode = state().GameMode;
    if (mode < 0 || mode >= static_cast<int>(kind_.modes.size())) return;
    const ModeFigures& m = kind_.modes[mode];
    if (m.angleSee > 0) AngleSee = m.angleSee;
    if (m.speed > 0) setSpeed(m.speed);
}

void Antagonist::SetAnimate(std::string AnimT) {
    const AntagonistAnimations& a = kind_.animations;
    if (!switchAnimation(*this, AnimT2, AnimT, a.all)) return;
    const bool walking = (a.walking[0] && AnimT == a.walking[0]) || (a.walking[1] && AnimT == a.walking[1]);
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

void Antagonist::update() {
    if (pauseStep()) return;
    sightStep();
    loseSightStep();
    beforeStateStep();
    stateStep();
    stuckStep();
    record().PositionOld = position();
    lastStep();
}

void Antagonist::stateStep() {
    // Indexed by State.
    static constexpr std::array<void (Antagonist::*)(), 6> kSteps{
        &Antagonist::walkStep,   &Antagonist::searchStep,    &Antagonist::knockedOutStep,
        &Antagonist::attackStep, &Antagonist::afterKickStep, &Antagonist::eatStep};
    if (State >= 0 && State < static_cast<int>(kSteps.size())) (this->*kSteps[State])();
    if (State == kAfterKick) watchFromTheFloor();
}

// Held in place, and, where anyone looks, held in time too: a search or a
// stuck walk counted on through an opening would send her off to a new
// target the moment the chapter begins, instead of the search the player's
// first seconds are owed. In Ghost mode nobody looks and nothing is owed:
// there the steps go on, as they always did, the walk held back each frame.
bool Antagonist::pauseStep() {
    if (!state().PauseGame) return false;
    TeleporteT(position());
    if (state().GameMode == 0) return false;
    record().PositionOld = position();
    return true;
}

bool Antagonist::seesPlayer() const {
    GameObject* player = Player.get();
    if (!player) return false;
    const VariblesGlobal& v = state();
    // The cheap rules first: most frames end here without a ray.
    if (v.PlayerHide != 0 || State == kKnockedOut || State == kEating || v.GameMode <= 0) return false;
    const Vec3 me = position(), target = player->transform().position();
    const float dist = distance(target, me);
    if (dist > kFarthestSight) return false;
    const Vec3 level{target.x, me.y, target.z};
    const float angle = angleBetween(transform().forward(), level - me);
    if (!(angle < AngleSee || dist <= kind_.anyDirection)) return false;

    PhysicsSystem* physics = engine().system<PhysicsSystem>();
    if (!physics) return false;
    const Vec3 eye = me + Vec3{0, kEyeHeight, 0};
    const Vec3 aim = target + Vec3{0, kAimHeight, 0};
    auto hit = physics->raycast(eye, (aim - eye).normalized());
    return hit && hit->object && hit->object->compareTag("PlayerHead");
}

void Antagonist::sightStep() {
    if (!seesPlayer()) return;
    state().*kind_.seen = 1;
    TimerSearch = 0;
    TimerSee = 0;
    if (kind_.sightingSpeed > 0) setSpeed(kind_.sightingSpeed);
    if (distanceToPlayer() <= kind_.catchRange && State != kAttack && State != kAfterKick) {
        State = kAttack;
        if (kind_.catchCry) playSound(kind_.catchCry);
    }
    positionGo() = playerPosition();
}

void Antagonist::loseSightStep() {
    int& see = state().*kind_.seen;
    if (see != 1) return;
    TimerSee += deltaTime();
    if (TimerSee > kind_.loseSight) {
        see = 0;
        positionGo() = playerPosition();
    }
}

void Antagonist::stuckStep() {
    if (distance(record().PositionOld, position()) < kStandingStill && State == kWalk) {
        SetAnimate(kind_.animations.idle);
        TimerZastryala += deltaTime();
        if (TimerZastryala > kStuckSeconds) {
            TimerZastryala = 0;
            newTarget();
        }
    } else {
        TimerZastryala = 0;
    }
}

void Antagonist::walkStep() {
    SetAnimate(kind_.animations.walk);
    GoDefault();
}

void Antagonist::searchStep() {
    SetAnimate(kind_.animations.search);
    TimerSearch -= deltaTime();
    if (TimerSearch <= 0) {
        newTarget();
        State = kWalk;
    }
}

void Antagonist::knockedOutStep() {
    TeleporteT(position());
    SetAnimate("die");
    TimerDie -= deltaTime();
    // Walks on to the target it had.
    if (TimerDie <= 0) State = kWalk;
}

void Antagonist::attackStep() {
    if (kind_.bloodFromStart) state().tCanvasBlood = 1;
    holdPlayer();
    SetAnimate(kind_.animations.attack);
    TimerAttack -= deltaTime();
    if (TimerAttack > 0) return;
    state().tCanvasBlood = 1;
    knockCamera(kind_.kickForce > 0 ? kind_.kickForce : state().SpeedKick);
    TimerAttack = kind_.attackSeconds;
    State = kAfterKick;
    for (const char* sound : kind_.kickSounds) playSound(sound);
    if (!kind_.laughs.empty())
        if (const char* laugh = kind_.laughs[randomBelow(static_cast<int>(kind_.laughs.size()))])
            playSound(laugh);
    if (kind_.animations.afterKick) SetAnimate(kind_.animations.afterKick);
}

// When TimerAttackOfftime runs out: the player back at the spawn point, this
// one at home, walking; in Hard mode the bad end follows.
void Antagonist::afterKickStep() {
    TimerAttackOfftime -= deltaTime();
    if (TimerAttackOfftime > 0) return;
    restoreAfterCatch();
    State = kWalk;
    respawnPlayer();
    TeleporteT(homePos);
    if (state().GameMode == 2) {
        state().BadEndNumber = kind_.badEnd;
        engine().loadScene("badend");
    }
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
    // The view falls over to the side with the more room: lying against a
    // wall it would show nothing but the wall; on the open side it shows the
    // room and the one who caught the player.
    const float side =
        roomToward(t.position(), t.right()) >= roomToward(t.position(), -t.right()) ? 1.0f : -1.0f;
    fallRoll_ = -kKickRoll * side;
    Vec3 e = t.eulerAngles();
    e.z += fallRoll_;
    t.setEulerAngles(e);
    if (auto* body = cam->getComponent<Rigidbody>()) {
        body->setKinematic(false);
        body->addForce(t.right() * (force * side));
    }
}

// The fallen view keeps this one in sight, rolled as it fell: whatever the
// body of the camera turns to on the floor, the player lies looking up at
// the one who caught them.
void Antagonist::watchFromTheFloor() {
    GameObject* cam = catchCamera.get();
    if (!cam || !cam->activeInHierarchy()) return;
    Transform& t = cam->transform();
    const Vec3 chest = position() + Vec3{0, kChestOfCameraHeight * cameraPos.y, 0};
    if (distance(t.position(), chest) < 0.05f) return;
    t.lookAt(chest);
    Vec3 e = t.eulerAngles();
    e.z = fallRoll_;
    t.setEulerAngles(e);
}

float Antagonist::roomToward(Vec3 from, Vec3 direction) {
    constexpr float kEnough = 2.0f;  // more than the view falls
    PhysicsSystem* physics = engine().system<PhysicsSystem>();
    if (!physics) return kEnough;
    auto hit = physics->raycast(from, direction, kEnough);
    return hit ? hit->distance : kEnough;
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
    TimerAttackOfftime = kAfterKickSeconds;
    v.tCanvasBlood = 0;
    if (GameObject* cam = catchCamera.get()) cam->setActive(false);
}

void Antagonist::respawnPlayer() {
    if (GameObject* player = Player.get()) putAtSpawnPoint(*player);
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
    TimerDie = kind_.stunSeconds;
}

}  // namespace hh::game
