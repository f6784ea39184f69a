/*
 * Keeps an antagonist at a post and sends him out when an alarm or a new target comes. The shared
 * record carries the exchange with the camera zones: walkStep publishes CameraPosition,
 * raiseCameraAlarm sets State2 only while that flag is true, and beforeStateStep turns the request
 * into a target. GoDefault then walks there, searches on arrival, and newTarget leads back to the
 * post.
 */
#include "game/enemies/HumanPa.h"

#include <array>

#include "game/enemies/EnemyRegistration.h"
#include "game/state/GameRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

namespace {
constexpr float kAtPost = 1.0f;
// A uniform pick of four: his laugh, hers, or none.
constexpr std::array<const char*, 4> kLaughs{"soundHuman/SoundGrandpaLaught1",
                                             "soundHuman/SoundMabbieLaught1", nullptr, nullptr};

constexpr AntagonistKind kGrandfather{
    .names = {"CameraGrandPA", "CameraGrandPApos", "CameraGrandPArot", "HumanPAPos"},
    .catchCamera = "CameraGrandPA",
    .record = [](EnemyRecords& r) -> AntagonistRecord& { return r.humanPa; },
    .seen = &VariblesGlobal::PaSee,
    .firstAnimation = "idle",
    .angleSee = 150.0f,
    .modes = {{{}, {}, {.angleSee = 180.0f, .speed = 3.8f}, {.angleSee = 100.0f, .speed = 2.0f}}},
    .stunSeconds = 200.0f,
    .laughs = kLaughs,
    .badEnd = 1,
};

HumanPaRecord& paRecord(Engine& e) {
    return gameRun(e).enemies.humanPa;
}
}  // namespace

HumanPa::HumanPa() : Antagonist(kGrandfather) {}

void HumanPa::setUp() {
    Scene& scene = gameObject().scene();
    if (GameObject* post = scene.find("PosGrandPA")) {
        // The post is copied before its marker is destroyed; without a marker the three positions
        // keep their earlier values.
        DefaultPosition = post->transform().position();
        positionGo() = DefaultPosition;
        homePos = DefaultPosition;
        scene.destroy(*post);
    }
}

// The alarm of a camera zone sends him to where the player is now.
void HumanPa::beforeStateStep() {
    HumanPaRecord& r = paRecord(engine());
    if (r.State2 != 1) return;
    // Clearing the request makes one alarm set the target once; he heads for that spot and does
    // not track the player from here.
    r.State2 = 0;
    r.PositionGo = playerPosition();
}

void HumanPa::GoDefault() {
    HumanPaRecord& r = paRecord(engine());
    if (atTarget()) {
        if (!r.CameraPosition) {
            TimerSearch = kind_.searchSeconds;
            State = kSearch;
        } else {
            // Arrived at the post, he skips the search and takes the exact post as his target
            // again.
            r.PositionGo = DefaultPosition;
        }
    } else {
        SetAnimate("walk");
    }
    walkTo(r.PositionGo);
}

// At the post he stands and watches; away from it he walks to his target.
void HumanPa::walkStep() {
    HumanPaRecord& r = paRecord(engine());
    // Must be refreshed before GoDefault, which reads it to choose between searching and staying.
    r.CameraPosition = distance(DefaultPosition, position()) <= kAtPost;
    // GoDefault may replace this with the walk in the same step when his target lies elsewhere, as
    // after an alarm.
    if (r.CameraPosition) SetAnimate("idle");
    GoDefault();
}

HH_SCRIPT(HumanPa) {
    describeAntagonist<kGrandfather>(t);
    t.field("DefaultPosition", &HumanPa::DefaultPosition);
    t.classField(
        "CameraPosition", +[](Engine& e) -> bool& { return paRecord(e).CameraPosition; });
    t.classField(
        "State2", +[](Engine& e) -> int& { return paRecord(e).State2; });
}

}  // namespace hh::game
