// The kick of each kind of antagonist, caught many times over: its own kick
// sounds once per kick, and after the kick its own laughs at random (some
// kicks silent) and never another kind's. A kind that took another's row of
// figures would show here.
#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "game/enemies/Antagonist.h"

namespace hh::game::test {
namespace {

constexpr int kKicks = 80;

// The three far apart, so that nothing of one reaches another.
const char* kScene = R"({"objects": [
  {"name": "FPSController", "template": "EnemyFixtures/PlayerStandIn", "position": [0, 1, -40]},
  {"name": "SpawnPoint", "position": [0, 1, -45]},
  {"name": "PosGrandPA", "position": [30, 0, 0]},
  {"name": "GrandMA", "template": "Enemies/GrandMA", "position": [0, 0, 0]},
  {"name": "GrandPA", "template": "Enemies/GrandPA", "position": [30, 0, 0]},
  {"name": "DogGrandPa", "template": "Enemies/DogGrandPa", "position": [60, 0, 0]}
]})";

const std::vector<std::string> kAllKickSounds = {"sound/kickSound", "sound/deadman"};
const std::vector<std::string> kAllLaughs = {
    "soundHuman/SoundMabbieLaught2", "soundHuman/SoundGrandpaLaught1", "soundHuman/SoundMabbieLaught1"};

struct KickCase {
    const char* object;
    std::vector<std::string> kickSounds;  // once per kick
    std::vector<std::string> laughs;      // each heard at least once, never after every kick
};

void PrintTo(const KickCase& c, std::ostream* os) {
    *os << c.object;
}

bool has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

const KickCase kCases[] = {
    {"GrandMA", {"sound/kickSound", "sound/deadman"}, {"soundHuman/SoundMabbieLaught2"}},
    {"GrandPA",
     {"sound/kickSound", "sound/deadman"},
     {"soundHuman/SoundGrandpaLaught1", "soundHuman/SoundMabbieLaught1"}},
    {"DogGrandPa", {"sound/deadman"}, {}},
};

class AntagonistKick : public ::testing::TestWithParam<KickCase> {};

TEST_P(AntagonistKick, PlaysItsOwnSoundsAndLaughs) {
    const KickCase& c = GetParam();
    TempFolder folder;
    writeFile(folder.path() / "assets/scenes/kicks.json", kScene);
    GameHarness run(folder.path());
    run.open("kicks");
    GameObject* g = run.engine.scene()->find(c.object);
    ASSERT_NE(g, nullptr);
    auto* who = g->getComponent<Antagonist>();
    ASSERT_NE(who, nullptr);

    std::map<std::string, int, std::less<>> heard;
    run.engine.takeInstantiated();
    for (int i = 0; i < kKicks; ++i) {
        who->State = Antagonist::kAttack;
        who->TimerAttack = 0;  // the hold is over: this frame kicks
        run.frames(1);
        ASSERT_EQ(who->State, Antagonist::kAfterKick) << "kick " << i;
        for (auto& [resource, n] : run.engine.takeInstantiated()) heard[resource] += n;
    }

    for (const std::string& s : kAllKickSounds) EXPECT_EQ(heard[s], has(c.kickSounds, s) ? kKicks : 0) << s;
    int laughed = 0;
    for (const std::string& laugh : kAllLaughs) {
        if (has(c.laughs, laugh))
            EXPECT_GT(heard[laugh], 0) << laugh;
        else
            EXPECT_EQ(heard[laugh], 0) << laugh;
        laughed += heard[laugh];
    }
    if (!c.laughs.empty()) {
        EXPECT_LT(laughed, kKicks);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AntagonistKick, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.object); });

}  // namespace
}  // namespace hh::game::test
