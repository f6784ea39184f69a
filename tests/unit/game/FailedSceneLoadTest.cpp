// A menu whose next scene cannot be had: the failure is reported once, the
// loading panel goes and the screen works as before the press.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"

namespace hh::game::test {
namespace {

// The game's assets with only the scenes `kept`: the others are missing, as
// a chapter not built yet is.
fs::path assetsWithOnly(const fs::path& root, std::initializer_list<const char*> kept) {
    const fs::path real = fs::path(HH_SOURCE_DIR) / "assets";
    // Creates `root` along with it, which the links below need as their parent folder.
    fs::create_directories(root / "scenes");
    // These folders are linked whole, but scenes are copied one by one: a link to that folder
    // would bring the missing scenes back.
    for (const char* sub : {"resources", "sounds", "texts"})
        fs::create_directory_symlink(real / sub, root / sub);
    // copy_file throws when the source file does not exist, so a misspelt scene name here fails
    // the test instead of passing as a missing chapter.
    for (const char* scene : kept)
        fs::copy_file(real / "scenes" / (std::string(scene) + ".json"),
                      root / "scenes" / (std::string(scene) + ".json"));
    return root;
}

// An engine with the game installed on the trimmed assets alone. GameHarness also lists the full
// asset folder among its roots, where a scene left out here would still be found.
struct Menu {
    explicit Menu(const fs::path& folder, std::initializer_list<const char*> scenes) {
        engine.setSceneSource(std::make_unique<JsonSceneSource>(engine));
        engine.setAssetRoots({assetsWithOnly(folder / "assets", scenes)});
        engine.setLogSink([this](LogLevel level, const std::string& m) {
            if (level == LogLevel::Error) errors.push_back(m);
        });
        // Installed last, with the source, the asset roots and the log already in place.
        install(engine, {(folder / "data").string(), "English", true});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
    Component& script(const char* name) {
        GameObject* g =
            engine.scene()->visit([&](GameObject& o) { return o.getComponent(name) != nullptr; }, true);
        EXPECT_NE(g, nullptr) << name;
        return *g->getComponent(name);
    }
    // Reads a script's field by name through its type description, so the test needs no header of
    // the script's class.
    Json field(const char* scriptName, const char* fieldName) {
        Component& c = script(scriptName);
        return c.type().field(fieldName)->get(c.type().cast(&c));
    }
    bool loadingPanelUp() { return engine.scene()->findAny("PanelLoad") != nullptr; }
    long errorsNaming(const std::string& scene) {
        // The quotes are part of the search, so "game2" does not match a longer name that starts
        // the same way.
        return std::count_if(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find("\"" + scene + "\"") != std::string::npos;
        });
    }

    Engine engine;
    std::vector<std::string> errors;
};

TEST(FailedSceneLoad, AChapterThatCannotBeHadLeavesTheChapterScreenUsable) {
    TempFolder tmp;
    // game2 is left out and game3 kept: the first pick has to fail and the second to succeed on
    // the same screen.
    Menu menu(tmp.path(), {"chapters", "game3"});
    ASSERT_EQ(menu.engine.loadSceneNow("chapters"), "");
    menu.engine.runCreationHandlers();
    menu.engine.callOperation(menu.script("selectchapter"), "Chapter2");
    menu.frames(1);
    EXPECT_TRUE(menu.loadingPanelUp());

    menu.frames(3 * 60);  // the load is asked for after one second, then every frame it would be again
    EXPECT_EQ(menu.engine.scene()->name(), "chapters");
    EXPECT_EQ(menu.errorsNaming("game2"), 1) << "reported once";
    EXPECT_FALSE(menu.loadingPanelUp());
    // Both fields must be cleared, as a name left behind would keep the request alive.
    EXPECT_EQ(menu.field("selectchapter", "state"), 0);
    EXPECT_EQ(menu.field("selectchapter", "NameChapter"), "");

    menu.engine.callOperation(menu.script("selectchapter"), "Chapter3");
    // 90 frames are a second and a half, enough to pass the one-second wait before the load.
    menu.frames(90);
    EXPECT_EQ(menu.engine.scene()->name(), "game3") << "another chapter is still picked as before";
}

TEST(FailedSceneLoad, AModeScreenWithoutTheChapterScreenCanStartAgain) {
    TempFolder tmp;
    Menu menu(tmp.path(), {"pregame"});
    ASSERT_EQ(menu.engine.loadSceneNow("pregame"), "");
    menu.engine.runCreationHandlers();
    menu.engine.callOperation(menu.script("pregame"), "StartGame");
    menu.frames(60);
    EXPECT_EQ(menu.engine.scene()->name(), "pregame");
    EXPECT_EQ(menu.errorsNaming("chapters"), 1) << "reported once";
    EXPECT_FALSE(menu.loadingPanelUp());
    // Back to false, so the start button can be pressed again.
    EXPECT_EQ(menu.field("pregame", "ClickStart"), false);
}

}  // namespace
}  // namespace hh::game::test
