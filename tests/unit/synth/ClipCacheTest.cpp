#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/synth/ClipCache.h"
#include "platform/audio/synth/Recipe.h"

namespace hh::audio {
namespace {

class ClipCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        root_ =
            std::filesystem::temp_directory_path() /
            ("hh_clipcache_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        write("assets/Sound/beep.json", 0.25);
        write("assets/Sound/thud.json", 0.5);
        write("fixtures/Sound/beep.json", 0.75);  // a test's fixture replaces the shipped recipe
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void write(const std::string& rel, double duration) {
        std::filesystem::path p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << R"({"duration": )" << duration
                         << R"(, "layers": [{"type": "tone", "frequency": 500}]})";
    }
    ClipCache cache() { return ClipCache({root_ / "fixtures", root_ / "assets"}); }
    std::filesystem::path root_;
};

TEST_F(ClipCacheTest, MakesEachClipOnce) {
    ClipCache c = cache();
    auto a = c.get("Sound/thud");
    auto b = c.get("Sound/thud");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->name, "Sound/thud");
    EXPECT_EQ(c.size(), 1u);
}

TEST_F(ClipCacheTest, SearchesFoldersInOrder) {
    ClipCache c = cache();
    EXPECT_DOUBLE_EQ(c.get("Sound/beep")->duration(), 0.75);
    EXPECT_DOUBLE_EQ(c.get("Sound/thud")->duration(), 0.5);
}

TEST_F(ClipCacheTest, ClearedClipsOutliveTheCacheWhileHeld) {
    ClipCache c = cache();
    auto held = c.get("Sound/thud");
    c.clear();
    EXPECT_EQ(c.size(), 0u);
    EXPECT_EQ(held->samples.size(), 24000u);
    EXPECT_NE(c.get("Sound/thud").get(), held.get());
}

TEST_F(ClipCacheTest, MissingRecipeIsAnError) {
    ClipCache c = cache();
    EXPECT_FALSE(c.hasRecipe("Sound/none"));
    try {
        c.get("Sound/none");
        FAIL();
    } catch (const RecipeError& e) {
        EXPECT_EQ(e.file(), "Sound/none");
        EXPECT_NE(std::string(e.what()).find("no recipe Sound/none.json"), std::string::npos) << e.what();
    }
}

TEST_F(ClipCacheTest, RefusesPathsOutsideItsFolders) {
    // A recipe that exists, reachable only through the unsafe forms below.
    write("secret.json", 1.0);
    ClipCache c = cache();
    for (const char* path : {"../secret", "Sound/../../secret", "/tmp/secret", "Sound\\beep", "",
                             "Sound//beep", "./Sound/beep", "Sound/.hidden", "Sound/beep\n"}) {
        EXPECT_FALSE(isSafeResourcePath(path)) << path;
        EXPECT_FALSE(c.hasRecipe(path)) << path;
        EXPECT_THROW(c.get(path), RecipeError) << path;
    }
    for (const char* path : {"Sound/doorClose", "soundHuman/SoundMabbieLaught2", "Steps/wood-1.v2"}) {
        EXPECT_TRUE(isSafeResourcePath(path)) << path;
    }
}

TEST_F(ClipCacheTest, ListsRecipesByResourcePath) {
    EXPECT_EQ(listRecipes(root_ / "assets"), (std::vector<std::string>{"Sound/beep", "Sound/thud"}));
    EXPECT_TRUE(listRecipes(root_ / "nowhere").empty());
}

}  // namespace
}  // namespace hh::audio
