#include "game/enemies/HumanMa.h"

#include <array>

#include "game/enemies/EnemyRegistration.h"
#include "game/state/GameRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"

namespace hh::game {

namespace {
constexpr float kCatchRange = 2.0f;
constexpr float kAnyDirection = 7.0f;
constexpr float kLoseSight = 1.0f;
constexpr float kArrived = 2.0f;
constexpr float kSearchSeconds = 5.0f;
// In pick order: a random index chooses among them.
constexpr std::array<const char*, 5> kHouseLandmarks{"table45", "ChairMainRoom", "pumpkin371",
                                                     "kitchenFridge", "sideTable_4"};
constexpr std::array<const char*, 4> kYardLandmarks{"campfireStones", "treeStump1", "Stairs758",
                                                    "treeStump2"};

HumanMaRecord& record(Engine& e) {
    return gameRun(e).enemies.humanMa;
}
}  // namespace

Vec3& HumanMa::positionGo() {
    return record(engine()).PositionGo;
}
Vec3& HumanMa::positionOld() {
    return record(engine()).PositionOld;
}
int& HumanMa::seeFlag() {
    return state().MaSee;
}

void HumanMa::SetAnimate(std::string AnimT) {
    setAnimate(AnimT, {"die", "search", "idle", "attack", "walk"}, AnimT == "walk");
}

void HumanMa::onCreate() {
    Scene& scene = gameObject().scene();
    sceneName = scene.name();
    takeRig("CameraGrandMA");
    const char* first = sceneName == "game" ? "table45" : sceneName == "game2" ? "Stairs758" : nullptr;
    if (first)
        if (GameObject* g = scene.find(first)) positionGo() = g->transform().position();
    homePos = position();
    SetAnimate("walk");

    const VariblesGlobal& v = state();
    NavAgent* agent = navMeshAgent.get();
    if (v.GameMode == 3) {
        AngleSee = 90.0f;
        if (agent) agent->setSpeed(1.8f);
    } else if (v.GameMode == 2) {
        AngleSee = 160.0f;
        if (agent) agent->setSpeed(3.5f);
    }
}

void HumanMa::update() {
    pauseStep();
    sightStep(kAnyDirection, kCatchRange);
    loseSightStep(kLoseSight);
    switch (State) {
        case kWalk:
            walkStep();
            break;
        case kSearch:
            searchStep();
            break;
        case kKnockedOut:
            knockedOutStep();
            break;
        case kAttack:
            attackStep();
            break;
        case kAfterKick:
            afterKickStep(0);
            break;
        default:
            break;
    }
    stuckStep();
    keepPosition();
}

void HumanMa::GoDefault() {
    if (distance(positionGo(), position()) <= kArrived) {
        TimerSearch = kSearchSeconds;
        State = kSearch;
    } else if (NavAgent* agent = navMeshAgent.get()) {
        agent->setDestination(positionGo());
    }
}

void HumanMa::GeneratePosition() {
    SetAnimate("walk");
    const char* pick = nullptr;
    if (sceneName == "game")
        pick = kHouseLandmarks[randomBelow(static_cast<int>(kHouseLandmarks.size()))];
    else if (sceneName == "game2")
        pick = kYardLandmarks[randomBelow(static_cast<int>(kYardLandmarks.size()))];
    if (!pick) return;
    if (GameObject* g = gameObject().scene().find(pick)) positionGo() = g->transform().position();
}

void HumanMa::walkStep() {
    SetAnimate("walk");
    GoDefault();
}

void HumanMa::searchStep() {
    SetAnimate("search");
    TimerSearch -= deltaTime();
    if (TimerSearch <= 0) {
        GeneratePosition();
        State = kWalk;
    }
}

void HumanMa::attackStep() {
    if (kickStep() && randomBelow(3) == 0) playSound("soundHuman/SoundMabbieLaught2");
}

HH_SCRIPT(HumanMa) {
    describeAntagonist(t, {"CameraGrandMA", "CameraGrandMApos", "CameraGrandMArot", "HumanMaPos"});
    t.field("sceneName", &HumanMa::sceneName);
    t.op("SetAnimate", &HumanMa::SetAnimate);
    t.op("GoDefault", &HumanMa::GoDefault);
    t.op("GeneratePosition", &HumanMa::GeneratePosition);
    t.classField(
        "PositionGo", +[](Engine& e) -> Vec3& { return record(e).PositionGo; });
    t.classField(
        "PositionOld", +[](Engine& e) -> Vec3& { return record(e).PositionOld; });
}

}  // namespace hh::game
