#include "game/enemies/DogGrandpa.h"

#include <array>

#include "game/enemies/EnemyRegistration.h"
#include "game/state/GameRun.h"
#include "game/world/Hints.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"

namespace hh::game {

namespace {
constexpr float kCatchRange = 2.0f;
constexpr float kAnyDirection = 12.0f;
constexpr float kLoseSight = 4.0f;
constexpr float kArrived = 2.5f;
constexpr float kPatrolStop = 5.0f;
constexpr float kStartSpeed = 3.6f;
constexpr float kRunSpeed = 9.0f;
constexpr float kLuredSpeed = 3.0f;
constexpr float kBiteForce = 40.0f;
constexpr float kMeatSmell = 7.0f;
constexpr float kAtMeat = 2.0f;
constexpr float kMealSeconds = 60.0f;
constexpr float kHintRange = 10.0f;

DogGrandpaRecord& record(Engine& e) {
    return gameRun(e).enemies.dogGrandpa;
}
}  // namespace

Vec3& DogGrandpa::positionGo() {
    return record(engine()).PositionGo;
}
Vec3& DogGrandpa::positionOld() {
    return record(engine()).PositionOld;
}
int& DogGrandpa::seeFlag() {
    return state().DogSee;
}

void DogGrandpa::SetAnimate(std::string AnimT) {
    setAnimate(AnimT, {"isIdle", "isWalking", "isWalking2", "isAttacking", "isEat"},
               AnimT == "isWalking" || AnimT == "isWalking2");
}

void DogGrandpa::setSpeed(float metresPerSecond) {
    if (NavAgent* agent = navMeshAgent.get()) agent->setSpeed(metresPerSecond);
}

std::optional<bool> DogGrandpa::doorLocked() const {
    GameObject* door = doorKeyDark.get();
    if (!door) return std::nullopt;
    // The door is whatever door script the scene put there; its Lock field
    // is what counts.
    for (auto& c : door->components())
        if (const FieldInfo* f = c->type().field("Lock"); f && f->kind == FieldKind::Bool)
            return f->get(c->type().cast(c.get())).get<bool>();
    return std::nullopt;
}

void DogGrandpa::onCreate() {
    Scene& scene = gameObject().scene();
    TimerEat = 0;
    std::array<Vec3*, 4> points{&DogPos0, &DogPos1, &DogPos2, &DogPos3};
    std::array<GameObject*, 4> markers{};
    for (int i = 0; i < 4; ++i) {
        markers[i] = scene.find("DogPos" + std::to_string(i));
        if (markers[i]) *points[i] = markers[i]->transform().position();
    }
    if (GameObject* d = scene.find("doorKeyDark")) doorKeyDark = d->ref();
    if (GameObject* g = scene.find("GrandPA")) GrandPA = g->ref();
    takeRig("CameraDogPA");
    setSpeed(kStartSpeed);
    if (GameObject* g = GrandPA.get()) positionGo() = g->transform().position();
    homePos = position();
    for (GameObject* m : markers)
        if (m) scene.destroy(*m);
    if (GameObject* m = scene.find("gm_meat")) gm_meat = m->ref();

    const int mode = state().GameMode;
    if (mode == 2)
        AngleSee = 240.0f;
    else if (mode == 3)
        AngleSee = 140.0f;
}

void DogGrandpa::update() {
    pauseStep();
    sightStep();
    loseSightStep(kLoseSight);
    switch (State) {
        case kWalk:
            walkStep();
            break;
        case kSearch:
            stopStep();
            break;
        case kKnockedOut:
            knockedOutStep();
            break;
        case kAttack:
            attackStep();
            break;
        case kAfterKick:
            afterBiteStep();
            break;
        case kEating:
            eatStep();
            break;
        default:
            break;
    }
    stuckStep();
    keepPosition();
    meatStep();
}

void DogGrandpa::sightStep() {
    if (State == kKnockedOut || State == kEating) return;
    if (!seesPlayer(kAnyDirection)) return;
    state().DogSee = 1;
    TimerSearch = 0;
    TimerSee = 0;
    setSpeed(kRunSpeed);
    if (distanceToPlayer() <= kCatchRange && State != kAttack && State != kAfterKick) {
        State = kAttack;
        playSound("sound/soundDogAttack");
    }
    positionGo() = playerPosition();
}

void DogGrandpa::GoDefault() {
    if (distance(positionGo(), position()) <= kArrived) {
        State = kSearch;
        if (state().game2_PosGrandPA == 0) {
            // Following the grandfather it stops for one frame only.
            TimerSearch = 0;
        } else {
            TimerSearch = kPatrolStop;
            setSpeed(kRunSpeed);
        }
    } else if (NavAgent* agent = navMeshAgent.get()) {
        agent->setDestination(positionGo());
    }
}

void DogGrandpa::GeneratePosition() {
    SetAnimate("isWalking");
    VariblesGlobal& v = state();
    if (v.game2_PosGrandPA == 0) {
        if (GameObject* g = GrandPA.get()) positionGo() = g->transform().position();
        return;
    }
    std::optional<bool> locked = doorLocked();
    if (!locked) return;
    const std::array<Vec3, 4> points{DogPos0, DogPos1, DogPos2, DogPos3};
    positionGo() = points[randomBelow(*locked ? 2 : 4)];
    if (v.SelectObject == "canoePaddle")
        positionGo() = DogPos2;
    else if (v.SelectObject == "Wood")
        positionGo() = DogPos3;
}

void DogGrandpa::walkStep() {
    SetAnimate("isWalking");
    GoDefault();
}

void DogGrandpa::stopStep() {
    SetAnimate("isIdle");
    TimerSearch -= deltaTime();
    if (TimerSearch <= 0) {
        GeneratePosition();
        State = kWalk;
    }
}


void DogGrandpa::attackStep() {
    // The blood shows from the first moment of the bite.
    state().tCanvasBlood = 1;
    holdPlayer();
    TimerAttack -= deltaTime();
    if (TimerAttack > 0) {
        SetAnimate("isAttacking");
        return;
    }
    knockCamera(kBiteForce);
    TimerAttack = 1.5f;
    State = kAfterKick;
    playSound("sound/deadman");
    SetAnimate("isIdle");
}

void DogGrandpa::afterBiteStep() {
    TimerAttackOfftime -= deltaTime();
    if (TimerAttackOfftime > 0) return;
    restoreAfterCatch();
    State = kSearch;
    std::optional<bool> locked = doorLocked();
    if (!locked) return;
    if (!*locked) {
        respawnPlayer();
        TeleporteT(homePos);
        return;
    }
    // Bitten before the dark-key door is open: the chapter starts again.
    Scene& scene = gameObject().scene();
    GameObject* canvas = scene.find("Canvas");
    if (GameObject* panel = scene.instantiate("UI/PanelLoad", canvas ? &canvas->transform() : nullptr))
        panel->setName("PanelLoad");
    engine().loadScene("game2");
}

void DogGrandpa::eatStep() {
    GameObject* meat = gm_meat.get();
    TimerEat -= deltaTime();
    if (TimerEat > 0) {
        if (!meat) return;
        const Vec3 at = meat->transform().position();
        if (NavAgent* agent = navMeshAgent.get()) agent->setDestination(at);
        if (distance(position(), at) <= kAtMeat) SetAnimate("isEat");
        return;
    }
    setSpeed(kRunSpeed);
    if (meat) meat->transform().setPosition(state().game2_meatCoor);
    State = kWalk;
}

void DogGrandpa::meatStep() {
    GameObject* meat = gm_meat.get();
    if (!meat) return;
    if (distance(meat->transform().position(), position()) > kMeatSmell) {
        TimerEat = 0;
        return;
    }
    if (State == kAttack || State == kAfterKick || State == kEating) return;
    setSpeed(kLuredSpeed);
    State = kEating;
    TimerEat = kMealSeconds;
    if (distanceToPlayer() <= kHintRange) ShowHintText(gameObject().scene(), "Text51");
}

HH_SCRIPT(DogGrandpa) {
    t.field("GrandPA", &DogGrandpa::GrandPA);
    t.field("gm_meat", &DogGrandpa::gm_meat);
    t.field("doorKeyDark", &DogGrandpa::doorKeyDark);
    t.field("DogPos1", &DogGrandpa::DogPos1);
    t.field("DogPos2", &DogGrandpa::DogPos2);
    t.field("DogPos3", &DogGrandpa::DogPos3);
    t.field("DogPos0", &DogGrandpa::DogPos0);
    describeAntagonist(t, {"CameraGrandMA", "CameraGrandMApos", "CameraGrandMArot", "HumanMaPos"});
    t.field("TimerEat", &DogGrandpa::TimerEat);
    t.op("SetAnimate", &DogGrandpa::SetAnimate);
    t.op("GoDefault", &DogGrandpa::GoDefault);
    t.op("GeneratePosition", &DogGrandpa::GeneratePosition);
    t.classField(
        "PositionGo", +[](Engine& e) -> Vec3& { return record(e).PositionGo; });
    t.classField(
        "PositionOld", +[](Engine& e) -> Vec3& { return record(e).PositionOld; });
}

}  // namespace hh::game
