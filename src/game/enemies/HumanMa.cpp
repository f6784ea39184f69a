/*
 * Moves an antagonist between named scene objects, with the scene's name choosing the list. setUp
 * stores that name and aims at a fixed first landmark; GoDefault walks to the target and opens a
 * kSearch pause on arrival. GeneratePosition, which newTarget calls, then draws the next landmark
 * at random. Sight, chase and catch come from Antagonist, tuned by kGrandmother.
 */
#include "game/enemies/HumanMa.h"

#include <array>

#include "game/enemies/EnemyRegistration.h"
#include "game/state/GameRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

namespace {
// In pick order: a random index chooses among them.
constexpr std::array<const char*, 5> kHouseLandmarks{"table45", "ChairMainRoom", "pumpkin371",
                                                     "kitchenFridge", "sideTable_4"};
constexpr std::array<const char*, 4> kYardLandmarks{"campfireStones", "treeStump1", "Stairs758",
                                                    "treeStump2"};
// One chance in three.
constexpr std::array<const char*, 3> kLaughs{"soundHuman/SoundMabbieLaught2", nullptr, nullptr};

// The last two modes trade sight and speed together: 160 degrees at 3.5 against 90 degrees at 1.8,
// around a base angle of 130.
constexpr AntagonistKind kGrandmother{
    .names = {"CameraGrandMA", "CameraGrandMApos", "CameraGrandMArot", "HumanMaPos"},
    .catchCamera = "CameraGrandMA",
    .record = [](EnemyRecords& r) -> AntagonistRecord& { return r.humanMa; },
    .seen = &VariblesGlobal::MaSee,
    .firstAnimation = "walk",
    .angleSee = 130.0f,
    .modes = {{{}, {}, {.angleSee = 160.0f, .speed = 3.5f}, {.angleSee = 90.0f, .speed = 1.8f}}},
    .stunSeconds = 120.0f,
    .laughs = kLaughs,
    .badEnd = 0,
};
}  // namespace

HumanMa::HumanMa() : Antagonist(kGrandmother) {}

void HumanMa::setUp() {
    Scene& scene = gameObject().scene();
    sceneName = scene.name();
    if (const char* first = firstLandmark(sceneName))
        if (GameObject* g = scene.find(first)) positionGo() = g->transform().position();
    // Home is where she stands at set-up, not the first landmark.
    homePos = position();
}

void HumanMa::GoDefault() {
    if (atTarget()) {
        TimerSearch = kind_.searchSeconds;
        State = kSearch;
    } else {
        walkTo(positionGo());
    }
}

// The spans view arrays with static storage, so they stay valid after the call.
std::span<const char* const> HumanMa::landmarks(std::string_view scene) {
    if (scene == "game") return kHouseLandmarks;
    if (scene == "game2") return kYardLandmarks;
    return {};
}

const char* HumanMa::firstLandmark(std::string_view scene) {
    return scene == "game" ? "table45" : scene == "game2" ? "Stairs758" : nullptr;
}

void HumanMa::GeneratePosition() {
    SetAnimate("walk");
    std::span<const char* const> marks = landmarks(sceneName);
    // An empty list must stop here, since there is no index to draw from it.
    if (marks.empty()) return;
    const char* pick = marks[randomBelow(static_cast<int>(marks.size()))];
    // The draw does not exclude the landmark she is at, so she may stay put; if the object is not
    // found, the old target remains.
    if (GameObject* g = gameObject().scene().find(pick)) positionGo() = g->transform().position();
}

HH_SCRIPT(HumanMa) {
    describeAntagonist<kGrandmother>(t);
    t.field("sceneName", &HumanMa::sceneName);
    t.op("GeneratePosition", &HumanMa::GeneratePosition);
}

}  // namespace hh::game
