#include "game/enemies/HumanPa.h"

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
constexpr float kAtPost = 1.0f;
constexpr float kSearchSeconds = 5.0f;

HumanPaRecord& record(Engine& e) {
    return gameRun(e).enemies.humanPa;
}
}  // namespace

Vec3& HumanPa::positionGo() {
    return record(engine()).PositionGo;
}
Vec3& HumanPa::positionOld() {
    return record(engine()).PositionOld;
}
int& HumanPa::seeFlag() {
    return state().PaSee;
}

void HumanPa::SetAnimate(std::string AnimT) {
    setAnimate(AnimT, {"die", "search", "idle", "attack", "walk"}, AnimT == "walk");
}

void HumanPa::onCreate() {
    Scene& scene = gameObject().scene();
    takeRig("CameraGrandPA");
    if (GameObject* post = scene.find("PosGrandPA")) {
        DefaultPosition = post->transform().position();
        positionGo() = DefaultPosition;
        homePos = DefaultPosition;
        scene.destroy(*post);
    }
    SetAnimate("idle");

    const VariblesGlobal& v = state();
    NavAgent* agent = navMeshAgent.get();
    if (v.GameMode == 3) {
        AngleSee = 100.0f;
        if (agent) agent->setSpeed(2.0f);
    } else if (v.GameMode == 2) {
        AngleSee = 180.0f;
        if (agent) agent->setSpeed(3.8f);
    }
}

void HumanPa::update() {
    pauseStep();
    sightStep(kAnyDirection, kCatchRange);
    loseSightStep(kLoseSight);
    alarmStep();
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
            afterKickStep(1);
            break;
        default:
            break;
    }
    stuckStep();
    keepPosition();
}

void HumanPa::alarmStep() {
    HumanPaRecord& r = record(engine());
    if (r.State2 != 1) return;
    r.State2 = 0;
    r.PositionGo = playerPosition();
}

void HumanPa::GoDefault() {
    HumanPaRecord& r = record(engine());
    if (distance(r.PositionGo, position()) <= kArrived) {
        if (!r.CameraPosition) {
            TimerSearch = kSearchSeconds;
            State = kSearch;
        } else {
            r.PositionGo = DefaultPosition;
        }
    } else {
        SetAnimate("walk");
    }
    if (NavAgent* agent = navMeshAgent.get()) agent->setDestination(r.PositionGo);
}

void HumanPa::walkStep() {
    HumanPaRecord& r = record(engine());
    r.CameraPosition = distance(DefaultPosition, position()) <= kAtPost;
    if (r.CameraPosition) SetAnimate("idle");
    GoDefault();
}

void HumanPa::searchStep() {
    SetAnimate("search");
    TimerSearch -= deltaTime();
    if (TimerSearch <= 0) {
        State = kWalk;
        positionGo() = DefaultPosition;
    }
}

void HumanPa::attackStep() {
    if (!kickStep()) return;
    switch (randomBelow(4)) {
        case 0:
            playSound("soundHuman/SoundGrandpaLaught1");
            break;
        case 1:
            playSound("soundHuman/SoundMabbieLaught1");
            break;
        default:
            break;
    }
}

// Where the grandmother would pick a new landmark, he goes back to his post.
void HumanPa::onStuck() {
    positionGo() = DefaultPosition;
}

HH_SCRIPT(HumanPa) {
    describeAntagonist(t, {"CameraGrandPA", "CameraGrandPApos", "CameraGrandPArot", "HumanPAPos"});
    t.field("DefaultPosition", &HumanPa::DefaultPosition);
    t.op("SetAnimate", &HumanPa::SetAnimate);
    t.op("GoDefault", &HumanPa::GoDefault);
    t.classField(
        "PositionGo", +[](Engine& e) -> Vec3& { return record(e).PositionGo; });
    t.classField(
        "PositionOld", +[](Engine& e) -> Vec3& { return record(e).PositionOld; });
    t.classField(
        "CameraPosition", +[](Engine& e) -> bool& { return record(e).CameraPosition; });
    t.classField(
        "State2", +[](Engine& e) -> int& { return record(e).State2; });
}

}  // namespace hh::game
