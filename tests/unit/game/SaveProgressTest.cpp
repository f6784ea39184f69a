// Saved progress across restarts: each GameHarness is one run of the
// application, and two on the same folder are a run and the next one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameHarness.h"
#include "game/Game.h"
#include "game/state/ChapterLock.h"
#include "game/state/GraphicsSetting.h"
#include "game/state/SaveLoadG.h"

namespace hh::game::test {
namespace {

// The main menu as far as saved progress is concerned.
constexpr const char* kMenu = R"({ "objects": [
  { "name": "Menu", "scripts": { "VariblesGlobalText": {}, "SaveLoadG": {} } } ] })";

class SavedProgress : public ::testing::Test {
  protected:
    void SetUp() override { writeFile(tmp.path() / "assets/scenes/main.json", kMenu); }
    fs::path saveFile() const { return tmp.path() / "data/save.txt"; }
    nlohmann::ordered_json saved() const { return nlohmann::ordered_json::parse(readFile(saveFile())); }

    TempFolder tmp;
};

TEST_F(SavedProgress, FirstRunWritesTheSixInitialValuesInOrder) {
    GameHarness game(tmp.path());
    ASSERT_FALSE(fs::exists(saveFile()));
    game.open("main");
    auto doc = saved();
    std::vector<std::string> keys;
    for (auto& [k, v] : doc.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"Sensitivity", "Level", "Achievement1", "Achievement2",
                                              "Achievement3", "Achievement4"}));
    EXPECT_TRUE(doc["Sensitivity"].is_number_float());
    EXPECT_FLOAT_EQ(doc["Sensitivity"].get<float>(), 0.4f);
    for (const char* k : {"Level", "Achievement1", "Achievement2", "Achievement3", "Achievement4"}) {
        EXPECT_TRUE(doc[k].is_number_integer()) << k;
        EXPECT_EQ(doc[k], 0) << k;
    }
    EXPECT_EQ(game.logged(), "");
}

TEST_F(SavedProgress, ValuesSurviveARestartExactly) {
    {
        GameHarness game(tmp.path());
        game.open("main");
        game.vars().Sensitivity = 0.45f;
        game.vars().Level = 2;
        game.vars().Achievement3 = 1;
        game.vars().Achievement4 = 1;
        saveProgress(game.engine);
    }
    GameHarness next(tmp.path());
    EXPECT_FLOAT_EQ(next.vars().Sensitivity, 0.4f) << "loaded when the menu opens, not before";
    next.open("main");
    EXPECT_EQ(next.vars().Sensitivity, 0.45f);
    EXPECT_EQ(next.vars().Level, 2);
    EXPECT_EQ(next.vars().Achievement1, 0);
    EXPECT_EQ(next.vars().Achievement3, 1);
    EXPECT_EQ(next.vars().Achievement4, 1);
    EXPECT_EQ(saved()["Sensitivity"].dump(), "0.45");
}

TEST_F(SavedProgress, OpeningTheMenuAgainWritesTheSameValues) {
    GameHarness game(tmp.path());
    game.open("main");
    game.vars().Level = 1;
    saveProgress(game.engine);
    const std::string before = readFile(saveFile());
    game.vars().Level = 7;  // changed without a save: the next load brings back the saved value
    game.open("main");
    EXPECT_EQ(game.vars().Level, 1);
    EXPECT_EQ(readFile(saveFile()), before);
}

// Documents a load meets, and what it leaves in the game state: every key
// that is there and converts is read; a missing or refused one keeps the
// field's value. A refused value has the document copied aside before it is
// written back, so the next save never loses what it hid; a document with a
// missing key is not rewritten, a complete one is.
enum class After { Rewritten, Untouched, CopiedAndRewritten };

struct LoadCase {
    const char* name;
    const char* document;
    float sensitivity;
    int level, a1, a2, a3, a4;
    After after;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadReads : public SavedProgress, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadReads, WhatConvertsAndKeepsTheRest) {
    const LoadCase& c = GetParam();
    writeFile(saveFile(), c.document);
    GameHarness game(tmp.path());
    // Current values, to see which ones the load replaced.
    game.vars().Sensitivity = 2.5f;
    game.vars().Level = 9;
    game.vars().Achievement1 = game.vars().Achievement2 = game.vars().Achievement3 =
        game.vars().Achievement4 = 1;
    game.open("main");
    EXPECT_FLOAT_EQ(game.vars().Sensitivity, c.sensitivity);
    EXPECT_EQ(game.vars().Level, c.level);
    EXPECT_EQ(game.vars().Achievement1, c.a1);
    EXPECT_EQ(game.vars().Achievement2, c.a2);
    EXPECT_EQ(game.vars().Achievement3, c.a3);
    EXPECT_EQ(game.vars().Achievement4, c.a4);
    const fs::path copy = tmp.path() / "data/save.txt.bad";
    if (c.after == After::CopiedAndRewritten) {
        EXPECT_EQ(readFile(copy), c.document) << "the document as it was";
        EXPECT_NE(game.logged().find("save.txt.bad"), std::string::npos) << game.logged();
    } else {
        EXPECT_FALSE(fs::exists(copy));
    }
    if (c.after == After::Untouched) {
        EXPECT_EQ(readFile(saveFile()), c.document) << "a partial document is not rewritten";
        EXPECT_NE(game.logged().find("save.txt"), std::string::npos) << game.logged();
    } else {
        auto doc = saved();
        EXPECT_FLOAT_EQ(doc["Sensitivity"].get<float>(), c.sensitivity);
        EXPECT_EQ(doc["Level"], c.level);
        EXPECT_EQ(doc["Achievement1"], c.a1);
        EXPECT_EQ(doc["Achievement4"], c.a4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, LoadReads,
    ::testing::Values(
        LoadCase{
            "EarlierVersionWithoutAchievement4",
            R"({"Sensitivity": 0.7, "Level": 1, "Achievement1": 1, "Achievement2": 0, "Achievement3": 0})",
            0.7f, 1, 1, 0, 0, 1, After::Untouched},
        LoadCase{"EmptyDocument", "{}", 2.5f, 9, 1, 1, 1, 1, After::Untouched},
        LoadCase{"WholeValuedLevel",
                 R"({"Sensitivity": 0.5, "Level": 3.0, "Achievement1": 1, "Achievement2": 0,
                     "Achievement3": 1e0, "Achievement4": 0})",
                 0.5f, 3, 1, 0, 1, 0, After::Rewritten},
        LoadCase{"SensitivityBelowItsRange",
                 R"({"Sensitivity": -1, "Level": 2, "Achievement1": 0, "Achievement2": 0, "Achievement3": 0,
                     "Achievement4": 0})",
                 0.05f, 2, 0, 0, 0, 0, After::Rewritten},
        LoadCase{
            "SensitivityAlmostZero",
            R"({"Sensitivity": 1e-50, "Level": 2, "Achievement1": 0, "Achievement2": 0, "Achievement3": 0,
                     "Achievement4": 0})",
            0.05f, 2, 0, 0, 0, 0, After::Rewritten},
        LoadCase{"SensitivityBeyondAFloat",
                 R"({"Sensitivity": 5e38, "Level": 2, "Achievement1": 1, "Achievement2": 1, "Achievement3": 1,
                     "Achievement4": 1})",
                 3.0f, 2, 1, 1, 1, 1, After::Rewritten},
        LoadCase{"LevelNotAnInteger", R"({"Sensitivity": 1.5, "Level": 1.5, "Achievement1": 0})", 1.5f, 9, 0,
                 1, 1, 1, After::CopiedAndRewritten},
        LoadCase{"SensitivityAString", R"({"Sensitivity": "fast", "Level": 0})", 2.5f, 0, 1, 1, 1, 1,
                 After::CopiedAndRewritten},
        LoadCase{
            "AchievementABoolean",
            R"({"Sensitivity": 3.0, "Level": 2, "Achievement1": true, "Achievement2": 0, "Achievement3": 0,
                     "Achievement4": 0})",
            3.0f, 2, 1, 0, 0, 0, After::CopiedAndRewritten},
        LoadCase{"LevelBeyondAnInt",
                 R"({"Sensitivity": 0.05, "Level": 3000000000, "Achievement1": 0, "Achievement2": 0,
                     "Achievement3": 0, "Achievement4": 0})",
                 0.05f, 9, 0, 0, 0, 0, After::CopiedAndRewritten},
        LoadCase{"LevelFarBeyondAnInt",
                 R"({"Sensitivity": 0.45, "Level": 99999999999, "Achievement1": 1, "Achievement2": 1,
                     "Achievement3": 0, "Achievement4": 1})",
                 0.45f, 9, 1, 1, 0, 1, After::CopiedAndRewritten}),
    [](const auto& info) { return std::string(info.param.name); });

// The loss the copy prevents: a refused level no longer takes the chapters
// and achievements with it at the next save, and a second bad document keeps
// the first one's copy.
TEST_F(SavedProgress, ARefusedValueNeverCostsTheOtherFields) {
    const std::string first =
        R"({"Sensitivity": 0.45, "Level": 99999999999, "Achievement1": 1, "Achievement2": 1, "Achievement3": 1, "Achievement4": 1})";
    writeFile(saveFile(), first);
    {
        GameHarness game(tmp.path());
        game.open("main");
        game.vars().Achievement4 = 1;
        saveProgress(game.engine);
    }
    auto doc = saved();
    EXPECT_FLOAT_EQ(doc["Sensitivity"].get<float>(), 0.45f);
    for (const char* k : {"Achievement1", "Achievement2", "Achievement3", "Achievement4"})
        EXPECT_EQ(doc[k], 1) << k;
    EXPECT_EQ(readFile(tmp.path() / "data/save.txt.bad"), first);

    const std::string second = R"({"Sensitivity": 0.45, "Level": true})";
    writeFile(saveFile(), second);
    GameHarness next(tmp.path());
    next.open("main");
    EXPECT_EQ(readFile(tmp.path() / "data/save.txt.bad"), first);
    EXPECT_EQ(readFile(tmp.path() / "data/save.txt.bad.1"), second);
}

TEST_F(SavedProgress, ACorruptDocumentIsKeptAsideAndReplacedOnlyByTheNextSave) {
    const std::string corrupt = "{\"Sensitivity\": 0.45, \"Level\": 2,";  // cut off mid-write
    writeFile(saveFile(), corrupt);
    GameHarness game(tmp.path());
    game.vars().Level = 3;
    game.open("main");
    EXPECT_EQ(readFile(tmp.path() / "data/save.txt.bad"), corrupt);
    EXPECT_FALSE(fs::exists(saveFile())) << "the failed load writes nothing";
    EXPECT_FLOAT_EQ(game.vars().Sensitivity, 0.4f);
    EXPECT_EQ(game.vars().Level, 3);
    EXPECT_NE(game.logged().find("save.txt:1:"), std::string::npos)
        << "names the file and the place: " << game.logged();

    saveProgress(game.engine);
    EXPECT_EQ(saved()["Level"], 3);
    EXPECT_EQ(readFile(tmp.path() / "data/save.txt.bad"), corrupt);
}

TEST_F(SavedProgress, AFailedWriteKeepsThePreviousFileAndTheNewValues) {
    GameHarness game(tmp.path());
    game.open("main");
    const std::string before = readFile(saveFile());
    game.vars().Achievement1 = 1;
    gameRun(game.engine).saves->failNextCommit(WriteFault::Rename);
    saveProgress(game.engine);
    EXPECT_EQ(readFile(saveFile()), before);
    EXPECT_EQ(game.vars().Achievement1, 1);
    saveProgress(game.engine);
    EXPECT_EQ(saved()["Achievement1"], 1) << "the next save goes through";
}

TEST_F(SavedProgress, AFailedExistenceTestLoadsNothingAndWritesNothing) {
    GameHarness game(tmp.path());
    // A link to itself: whether the document is there cannot be found out.
    fs::create_symlink("save.txt", saveFile());
    game.vars().Level = 5;
    game.open("main");
    EXPECT_EQ(game.vars().Level, 5);
    EXPECT_TRUE(fs::is_symlink(saveFile())) << "nothing was written over it";
    EXPECT_NE(game.logged().find("save.txt"), std::string::npos) << game.logged();
}

TEST_F(SavedProgress, WithoutADataFolderNothingIsSavedAndNothingFails) {
    // The data folder's place is taken by a file.
    writeFile(tmp.path() / "data", "not a folder");
    GameHarness game(tmp.path());
    EXPECT_NE(game.logged().find("not be saved"), std::string::npos) << game.logged();
    game.vars().Level = 2;
    game.open("main");
    saveProgress(game.engine);
    loadProgress(game.engine);
    EXPECT_EQ(game.vars().Level, 2);
    EXPECT_EQ(isLock(game.engine), "");
    setIsLock(game.engine, "Unlock");
    EXPECT_FALSE(chapter2Unlocked(game.engine));
}

TEST_F(SavedProgress, TheChapterLockOutlivesTheRunApartFromTheSave) {
    {
        GameHarness game(tmp.path());
        EXPECT_FALSE(chapter2Unlocked(game.engine));
        EXPECT_EQ(isLock(game.engine), "");
        setIsLock(game.engine, "Unlock");
        EXPECT_TRUE(chapter2Unlocked(game.engine));
    }
    GameHarness next(tmp.path());
    EXPECT_EQ(isLock(next.engine), "Unlock");
    EXPECT_TRUE(chapter2Unlocked(next.engine));
    next.open("main");
    EXPECT_EQ(saved().size(), 6u) << "the lock is not part of the saved progress";
    setIsLock(next.engine, "Locked");
    EXPECT_FALSE(chapter2Unlocked(next.engine)) << "only \"Unlock\" opens it";
}

// The graphics setting, chosen on the settings panel, is what the next run
// draws with; a document written by hand with anything but "Low" is full.
TEST_F(SavedProgress, TheGraphicsSettingOutlivesTheRun) {
    {
        GameHarness game(tmp.path());
        EXPECT_FALSE(lowGraphics(game.engine)) << "full until a player chooses low";
        setLowGraphics(game.engine, true);
        EXPECT_TRUE(lowGraphics(game.engine));
    }
    {
        GameHarness next(tmp.path());
        EXPECT_TRUE(lowGraphics(next.engine));
        setLowGraphics(next.engine, false);
    }
    EXPECT_NE(readFile(tmp.path() / "data/settings.json").find("\"Full\""), std::string::npos);
    GameHarness third(tmp.path());
    EXPECT_FALSE(lowGraphics(third.engine));
}

// Going to the background saves at once (game::saveNow), but only progress
// this run holds: a run that never opened the main menu has not read the
// document and must not put the first values over it.
TEST_F(SavedProgress, TheSaveOnGoingToTheBackgroundWritesOnlyProgressItHolds) {
    {
        GameHarness game(tmp.path());
        game.open("main");
        game.vars().Level = 2;
        saveProgress(game.engine);
    }
    {
        GameHarness chapter(tmp.path());  // started in a chapter, as tests and tools do
        saveNow(chapter.engine);
        EXPECT_EQ(saved()["Level"], 2) << "the first values were written over the saved ones";
    }
    GameHarness game(tmp.path());
    game.open("main");
    game.vars().Sensitivity = 1.35f;  // changed, not saved yet
    saveNow(game.engine);
    EXPECT_FLOAT_EQ(saved()["Sensitivity"].get<float>(), 1.35f);
    EXPECT_EQ(saved()["Level"], 2);
}

}  // namespace
}  // namespace hh::game::test
