// The device's language and the language buttons: cases a scenario cannot
// set up, because the device language is fixed when the application starts.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "platform/core/Behaviour.h"

namespace hh::game::test {
namespace {

// A main menu with its language panel and a label filled on creation.
constexpr const char* kMenu = R"({ "objects": [
  { "name": "Menu", "scripts": { "VariblesGlobalText": {} } },
  { "name": "Languages", "scripts": { "ChangeLanguage": {} } },
  { "name": "Sign", "components": [ { "type": "Text3D" } ], "scripts": { "Pictures": { "Number": 3 } } } ] })";

// Each test gets a fixture of its own, so the scene and language files one test writes cannot
// reach another. SetUp puts the menu in place before the test body runs; a body that needs its own
// language file adds it to the same folder before it opens the scene.
class Languages : public ::testing::Test {
  protected:
    void SetUp() override { writeFile(tmp.path() / "assets/scenes/main.json", kMenu); }
    TempFolder tmp;
};

// One row of DeviceFill. A choice wins over the device: "German" with "Russian" chosen gives
// Russian texts. Without a choice the device's language counts.
struct FillCase {
    const char* device;
    const char* selected;  // the game state's SelectLanguage
    // Expected in the menu script's own SelectLanguage field. The name is kept even when no texts
    // exist for it: "Klingon" stays "Klingon" while the texts are Chinese.
    const char* holderLanguage;
    const char* text24;
    const char* text58;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FillCase; without it a failing row would be printed as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << "device \"" << c.device << "\", chosen \"" << c.selected << "\"";
}

class DeviceFill : public Languages, public ::testing::WithParamInterface<FillCase> {};

TEST_P(DeviceFill, FollowsTheDeviceWhileNothingIsChosen) {
    const FillCase& c = GetParam();
    GameHarness game(tmp.path(), c.device);
    // Set between building the harness and opening the scene, because the texts are filled while
    // the menu is created. A choice made after open would come too late for this fill.
    game.vars().SelectLanguage = c.selected;
    game.open("main");
    GameObject* menu = game.engine.scene()->find("Menu");
    Component* holder = menu->getComponent("VariblesGlobalText");
    ASSERT_NE(holder, nullptr);
    // Read by field name through the component's type, so the test does not need the script's C++
    // class.
    EXPECT_EQ(holder->type().field("SelectLanguage")->get(holder->type().cast(holder)), c.holderLanguage);
    EXPECT_EQ(game.texts()["Text24"], c.text24);
    EXPECT_EQ(game.texts()["Text58"], c.text58);
    EXPECT_EQ(game.vars().SelectLanguage, c.selected) << "the fill never writes the game state";
    // Falling back to Chinese is an ordinary outcome, not a fault: the rows for French, Klingon
    // and no device language must log nothing either.
    EXPECT_EQ(game.logged(), "");
}

// The first five rows leave the choice empty, the last three set it. The Klingon row has a Russian
// device, which shows that an unknown choice falls back to Chinese and not to the device's
// language.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceFill,
    ::testing::Values(FillCase{"French", "", "French", "灵敏度", "乘车逃离"},
                      FillCase{"", "", "", "灵敏度", "乘车逃离"},
                      FillCase{"English", "", "English", "Sensibility", "Escape by car."},
                      FillCase{"German", "", "German", "Empfindlichkeit", "Mit dem Auto fliehen."},
                      FillCase{"Japanese", "", "Japanese", "感度", "車で脱出する。"},
                      FillCase{"English", "Chinese", "Chinese", "灵敏度", "乘车逃离"},
                      FillCase{"German", "Russian", "Russian", "Чувствительность", "Сбежать на машине."},
                      FillCase{"Russian", "Klingon", "Klingon", "灵敏度", "乘车逃离"}),
    [](const auto& info) {
        // Test names must be unique and hold only letters, digits and underscores, so empty
        // strings get a word of their own: two empty ones give "NoneDeviceUnset".
        return std::string(*info.param.device ? info.param.device : "None") + "Device" +
               (*info.param.selected ? info.param.selected : "Unset");
    });

struct ButtonCase {
    // The method called on the "Languages" object; it also serves as the test's name, so it must
    // be unique among the rows.
    const char* op;
    const char* language;
    const char* text19;  // the sign's text after the menu is built again
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.op;
}

class Buttons : public Languages, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(Buttons, ChooseTheLanguageAndBuildTheMenuAgain) {
    const ButtonCase& c = GetParam();
    GameHarness game(tmp.path(), "English");
    game.open("main");
    // Starting from English makes a change visible. In the English row the text stays "Workbench",
    // so there only the stored choice and the pending load show that the button worked.
    ASSERT_EQ(game.texts()["Text19"], "Workbench");
    game.call("Languages", c.op);
    EXPECT_EQ(game.vars().SelectLanguage, c.language);
    // Checked before a frame runs: the button only asks for the load, and the frames below carry
    // it out.
    EXPECT_TRUE(game.engine.sceneLoadPending());
    game.frames(1);
    EXPECT_EQ(game.sceneName(), "main");
    game.frames(1);
    EXPECT_EQ(game.texts()["Text19"], c.text19);
    // Looked up after the reload, because the rebuilt menu has new objects. The table being right
    // is not enough; the sign itself must show the new text.
    auto* sign = game.engine.scene()->find("Sign")->getComponent("Text3D");
    EXPECT_EQ(sign->type().field("text")->get(sign->type().cast(sign)), c.text19);
}

INSTANTIATE_TEST_SUITE_P(Panel, Buttons,
                         ::testing::Values(ButtonCase{"aChinese", "Chinese", "工作台"},
                                           ButtonCase{"aEnglish", "English", "Workbench"},
                                           ButtonCase{"aRussian", "Russian", "Верстак"},
                                           ButtonCase{"aGerman", "German", "Werkbank"},
                                           ButtonCase{"aTurkish", "Turkish", "Tezgâh"},
                                           ButtonCase{"aSpanish", "Spanish", "Banco de trabajo"},
                                           ButtonCase{"aJapanese", "Japanese", "作業台"}),
                         [](const auto& info) { return std::string(info.param.op); });

// Device and choice differ on purpose: if going back fell to the French device, the text would be
// Chinese instead of "Banco de trabajo".
TEST_F(Languages, BackLoadsTheMenuInTheSameLanguage) {
    GameHarness game(tmp.path(), "French");
    game.vars().SelectLanguage = "Spanish";
    game.open("main");
    game.call("Languages", "BackButon");
    game.frames(2);
    EXPECT_EQ(game.sceneName(), "main");
    EXPECT_EQ(game.vars().SelectLanguage, "Spanish");
    EXPECT_EQ(game.texts()["Text19"], "Banco de trabajo");
}

// A broken language file costs that language, not the game: the table stays
// Chinese and the fault is reported with its file and place.
TEST_F(Languages, ABrokenLanguageFileLeavesChineseAndNamesTheFault) {
    // The number 24 stands where a string belongs, on the fourth line of the file, hence
    // "German.json:4:" in the expected log.
    writeFile(tmp.path() / "assets/texts/German.json",
              "{\n  \"language\": \"German\",\n  \"messages\": {\n    \"Text24\": 24\n  }\n}\n");
    GameHarness game(tmp.path(), "German");
    game.open("main");
    EXPECT_EQ(game.texts()["Text24"], "灵敏度");
    EXPECT_NE(game.logged().find("German.json:4:"), std::string::npos) << game.logged();
    EXPECT_NE(game.logged().find("Text24"), std::string::npos) << game.logged();
    // Reported once per run, not at every scene opening.
    game.log.clear();
    game.open("main");
    EXPECT_EQ(game.logged(), "");
}

// Unlike a value of the wrong type, an unknown key does not cost the whole language: it is
// reported, and the valid Text24 beside it is still used.
TEST_F(Languages, AMessageKeyOutsideTheTableIsReported) {
    writeFile(tmp.path() / "assets/texts/Turkish.json",
              R"({ "language": "Turkish", "messages": { "Text24": "duyarlılık", "Text62": "fazla" } })");
    GameHarness game(tmp.path(), "Turkish");
    game.open("main");
    EXPECT_EQ(game.texts()["Text24"], "duyarlılık");
    EXPECT_EQ(game.texts()["Text1"], "没有子弹了。") << "the rest of the file's gaps stay Chinese";
    EXPECT_NE(game.logged().find("\"Text62\" is not a message"), std::string::npos) << game.logged();
}

TEST_F(Languages, EveryShippedLanguageHasEveryMessage) {
    // A message that a file loses by accident would show Chinese to the
    // players of that language; what a gap shows is in the fallback scenario.
    GameHarness game(tmp.path());
    // Asked directly instead of through a scene, where a gap would already be filled with Chinese
    // and could not be seen.
    LanguageFiles files;
    for (const char* language :
         {"Chinese", "English", "Russian", "German", "Turkish", "Spanish", "Japanese"}) {
        const StringTable* t = files.get(game.engine, language);
        ASSERT_NE(t, nullptr) << language << ": " << game.logged();
        // Collected rather than checked one by one, so a single failure lists all the gaps of a
        // language. An empty text counts as missing.
        std::vector<std::string> missing;
        for (const std::string& key : messageKeys())
            if (const std::string* s = t->find(key); !s || s->empty()) missing.push_back(key);
        EXPECT_EQ(missing, std::vector<std::string>{}) << language;
        // The loop above finds keys that are absent; the count also catches a table that holds
        // more than it should.
        EXPECT_EQ(t->messages.size(), static_cast<size_t>(kMessageCount)) << language;
    }
    EXPECT_EQ(game.logged(), "");
}

}  // namespace
}  // namespace hh::game::test
