// Level start over many seeds: the keypad code's range and the placement of
// items over several markers.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "GameHarness.h"
#include "game/flow/GameLoad.h"
#include "platform/scene/SceneComponents.h"

namespace hh::game::test {
namespace {

// The fixture writes no scene itself; the last test adds its own to the folder before it builds
// the harness.
class LevelStart : public ::testing::Test {
  protected:
    TempFolder tmp;
};

TEST_F(LevelStart, TheCodeIsFourDigitsFrom1001To9998OnEverySeed) {
    GameHarness game(tmp.path());
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        // Seeded before the opening, because the code is drawn while the level starts. The seeds
        // are fixed, so a failure comes back on every run and its message names the seed to try.
        game.engine.random().setSeed(seed);
        game.open("fixture_level");
        const std::string& code = game.vars().CODEnumberGenerate;
        // Stops the test here on a wrong length, since std::stoi throws on an empty string.
        ASSERT_EQ(code.size(), 4u) << "seed " << seed << ": " << code;
        const int n = std::stoi(code);
        EXPECT_GE(n, 1001) << "seed " << seed;
        EXPECT_LE(n, 9998) << "seed " << seed;
        auto* wall = game.engine.scene()->find("textcode")->getComponent<Text3D>();
        ASSERT_EQ(wall->text, code) << "seed " << seed;
    }
}

TEST_F(LevelStart, RandomNumberReachesBothEndsAndNeverTheTop) {
    GameHarness game(tmp.path());
    game.open("fixture_level");
    auto* load = game.engine.scene()->find("GameLoad")->getComponent<GameLoad>();
    ASSERT_NE(load, nullptr);
    // Both start outside the range, so the first draw replaces them: a draw of 5000 sets lo and hi
    // to 5000.
    int lo = 1 << 30, hi = 0;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        game.engine.random().setSeed(seed);
        // Four seeds make 200000 draws over the 8998 values from 1001 to 9998, about 22 for each
        // if they are evenly spread, so both ends should turn up.
        for (int i = 0; i < 50000; ++i) {
            const int n = load->RandomNumber(1001, 9999);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    }
    EXPECT_EQ(lo, 1001);
    // The upper argument, 9999, is exclusive. Equality checks two things at once: 9998 was reached
    // and 9999 never came.
    EXPECT_EQ(hi, 9998);
}

TEST_F(LevelStart, AnItemLandsOnOneOfItsMarkersAndEveryMarkerIsUsedOverSeeds) {
    // The chapter-2 fixture has three green-key markers and two wheel markers.
    const std::map<std::string, std::set<float>> markersX{{"gm_KeyGreen", {10, 11, 12}},
                                                          {"gm_wheel1", {5, 6}}};
    std::map<std::string, std::set<float>> used;
    GameHarness game(tmp.path());
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        game.engine.random().setSeed(seed);
        game.open("game2");
        for (const auto& [item, xs] : markersX) {
            const Vec3 p = game.engine.scene()->find(item)->transform().position();
            // Comparing floats exactly works here because the markers stand at small whole
            // numbers, which a float holds without rounding.
            EXPECT_TRUE(xs.count(p.x)) << item << " at x " << p.x << ", seed " << seed;
            used[item].insert(p.x);
        }
        // The markers are looked for only after a frame, whereas the item's place is read straight
        // after the opening.
        game.frames(1);
        EXPECT_TRUE(game.engine.scene()->findAllWithTag("GreenKey").empty());
        EXPECT_TRUE(game.engine.scene()->findAllWithTag("SpawnWheel").empty());
    }
    // Equal maps mean that each marker was used at least once and that no item landed elsewhere.
    EXPECT_EQ(used, markersX);
}

TEST_F(LevelStart, AMissingPieceIsReportedByNameAndTheRestIsDone) {
    // The scene has the red key and its marker but no "textcode", green-key marker or "Canvas",
    // the three names the error log must contain.
    writeFile(tmp.path() / "assets/scenes/bare.json", R"({ "objects": [
      { "name": "GameLoad", "scripts": { "GameLoad": {} } },
      { "name": "gm_KeyRed" },
      { "name": "markerRed", "tag": "RedKey", "position": [2, 0, 2] } ] })");
    GameHarness game(tmp.path());
    game.vars().GameMode = 2;
    game.open("bare");
    const std::string log = game.logged(LogLevel::Error);
    for (const char* what : {"textcode", "GreenKey", "Canvas"})
        EXPECT_NE(log.find(what), std::string::npos) << what << " in:\n" << log;
    // The code is generated even though there is no "textcode" object to show it.
    EXPECT_EQ(game.vars().CODEnumberGenerate.size(), 4u);
    // The key has no position in the scene, so x = 2 can only come from its marker.
    EXPECT_FLOAT_EQ(game.engine.scene()->find("gm_KeyRed")->transform().position().x, 2);
    EXPECT_EQ(game.vars().SpeedKick, 750);
    // The level must also keep running with these pieces absent, not just get through its start.
    game.frames(3);
}

}  // namespace
}  // namespace hh::game::test
