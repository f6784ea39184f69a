/*
 * Exercises the clip cache from recipe files on disk through rendering to the store of kept clips.
 * Each test gets a temporary folder with small recipes whose durations tell which file a clip came
 * from. MemoryStore stands behind the cache where persistence matters, and the counts of rendered
 * and stored clips show which way a clip arrived. Writes to the store happen on another thread, so
 * tests wait for them, detach the store or let the cache go out of scope before they look at what
 * was kept.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <mutex>

#include "platform/audio/synth/ClipCache.h"
#include "platform/audio/synth/Recipe.h"

namespace hh::audio {
namespace {

class ClipCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        // A folder of its own: suites of several build trees may run at once.
        std::string pattern = (std::filesystem::temp_directory_path() / "hh-clipcache-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The three durations differ on purpose: 0.25 would mean the shipped beep was used, 0.75
        // the fixture's, and 0.5 is the thud, which exists only under assets.
        write("assets/Sound/beep.json", 0.25);
        write("assets/Sound/thud.json", 0.5);
        write("fixtures/Sound/beep.json", 0.75);  // a test's fixture replaces the shipped recipe
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // Creates the parent folders and replaces an existing file, so a test can also use it to edit
    // a recipe.
    void write(const std::string& rel, double duration) {
        std::filesystem::path p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << R"({"duration": )" << duration
                         << R"(, "layers": [{"type": "tone", "frequency": 500}]})";
    }
    // Fixtures come first because the first folder that has a recipe wins. Every call builds a new
    // cache with nothing in memory.
    ClipCache cache() { return ClipCache({root_ / "fixtures", root_ / "assets"}); }
    std::filesystem::path root_;
};

TEST_F(ClipCacheTest, MakesEachClipOnce) {
    ClipCache c = cache();
    auto a = c.get("Sound/thud");
    auto b = c.get("Sound/thud");
    // Compares addresses, not contents: the second request must return the very same clip.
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
    // 0.5 seconds at 48000 samples a second.
    EXPECT_EQ(held->samples.size(), 24000u);
    // held keeps the old clip alive, so the new one cannot reuse its address and the comparison is
    // meaningful.
    EXPECT_NE(c.get("Sound/thud").get(), held.get());
}

TEST_F(ClipCacheTest, MissingRecipeIsAnError) {
    ClipCache c = cache();
    EXPECT_FALSE(c.hasRecipe("Sound/none"));
    // Written out instead of using EXPECT_THROW in order to inspect the exception: file() is the
    // resource path as requested, without folder or extension.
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
        // The path check, the lookup and the load must all turn down the same spellings, since
        // callers may use any one of them.
        EXPECT_FALSE(isSafeResourcePath(path)) << path;
        EXPECT_FALSE(c.hasRecipe(path)) << path;
        EXPECT_THROW(c.get(path), RecipeError) << path;
    }
    // Only the spelling is judged, as none of these has a recipe in the test folders. Dots,
    // hyphens and digits are fine inside a name, while a leading dot is refused above.
    for (const char* path : {"Sound/doorClose", "soundHuman/SoundMabbieLaught2", "Steps/wood-1.v2"}) {
        EXPECT_TRUE(isSafeResourcePath(path)) << path;
    }
}

// A store in memory, as the game's folder of kept clips; the cache's worker
// writes to it from its own thread.
struct MemoryStore {
    // Guards the members below during reads and writes. Tests look at them without it only after
    // the cache's writes have ended or its store is detached.
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::string failWith;  // what every write answers, when set
    int reads = 0;

    // The callbacks capture this, so a MemoryStore has to outlive the caches that use it; the
    // tests declare it before them.
    ClipStore store() {
        ClipStore s;
        s.read = [this](const std::string& path) {
            std::lock_guard lock(mutex);
            // Counts lookups that find nothing too.
            ++reads;
            auto it = files.find(path);
            // An empty string means that nothing is kept under this path.
            return it == files.end() ? std::string() : it->second;
        };
        s.write = [this](const std::string& path, const std::string& bytes) {
            std::lock_guard lock(mutex);
            // For a write the meaning is the reverse: an empty answer is success and any text is
            // the error.
            if (!failWith.empty()) return failWith;
            files[path] = bytes;
            return std::string();
        };
        return s;
    }
};

TEST_F(ClipCacheTest, KeptClipsComeBackFromTheStoreAsTheyWereMade) {
    MemoryStore store;
    std::vector<float> made;
    {
        ClipCache first = cache();
        first.setStore(store.store());
        made = first.get("Sound/thud")->samples;
        EXPECT_EQ(first.counts().rendered, 1);
    }  // the cache finishes its writes before it goes
    // Safe to read without the lock, as the first cache and its pending writes are gone.
    ASSERT_EQ(store.files.count("Sound/thud"), 1u);
    ClipCache second = cache();
    second.setStore(store.store());
    auto again = second.get("Sound/thud");
    EXPECT_EQ(second.counts().fromStore, 1);
    EXPECT_EQ(second.counts().rendered, 0);
    // Exact equality of floats: keeping a clip must not round or convert its samples.
    EXPECT_EQ(again->samples, made);
    EXPECT_EQ(again->name, "Sound/thud");
}

TEST_F(ClipCacheTest, AKeptClipIsMadeAgainWhenItsRecipeChangedOrItsBytesDid) {
    MemoryStore store;
    {
        ClipCache first = cache();
        first.setStore(store.store());
        first.get("Sound/thud");
        first.get("Sound/beep");
    }
    write("assets/Sound/thud.json", 0.4);  // edited since it was kept
    std::string& beep = store.files.at("Sound/beep");
    // Flips one bit in the middle and leaves the length alone, so a size check would not be enough
    // to notice it.
    beep[beep.size() / 2] ^= 0x10;  // a damaged file
    ClipCache second = cache();
    second.setStore(store.store());
    EXPECT_DOUBLE_EQ(second.get("Sound/thud")->duration(), 0.4);
    // The reference comes from a fresh cache without a store, so it is certain to be rendered from
    // the recipe.
    EXPECT_EQ(second.get("Sound/beep")->samples, cache().get("Sound/beep")->samples);
    // Neither kept clip may be used: one no longer matches its recipe, the other its own bytes.
    EXPECT_EQ(second.counts().fromStore, 0);
    EXPECT_EQ(second.counts().rendered, 2);
}

TEST_F(ClipCacheTest, KeptBytesNeedTheirRecipesStamp) {
    const Clip c = *cache().get("Sound/thud");
    const std::string bytes = clipBytes(c, 7);
    Clip back;
    // The stamp ties the bytes to the recipe text they were made from. Written with 7, they are
    // accepted for 7 and refused for 8.
    ASSERT_TRUE(clipFromBytes(bytes, 7, "Sound/thud", back));
    EXPECT_EQ(back.samples, c.samples);
    EXPECT_FALSE(clipFromBytes(bytes, 8, "Sound/thud", back));
    // One missing byte at the end is enough for refusal.
    EXPECT_FALSE(clipFromBytes(bytes.substr(0, bytes.size() - 1), 7, "Sound/thud", back));
    // An empty string is what the store's read returns for a path it does not hold.
    EXPECT_FALSE(clipFromBytes("", 7, "Sound/thud", back));
    EXPECT_NE(recipeStamp("{\"duration\": 1}"), recipeStamp("{\"duration\": 2}"));
}

TEST_F(ClipCacheTest, PreparedClipsAreTheClipsAskedForAndFailuresWaitForTheAsking) {
    std::filesystem::create_directories(root_ / "assets/Sound");
    // A file that exists but cannot be made into a clip, unlike UI/infobox, which has no recipe at
    // all.
    std::ofstream(root_ / "assets/Sound/bad.json") << R"({"duration": -1, "layers": []})";
    ClipCache c = cache();
    // Templates and missing names among them are passed over.
    c.prepare({"Sound/thud", "UI/infobox", "Sound/bad", "../secret", "Sound/beep"});
    auto thud = c.get("Sound/thud");
    EXPECT_EQ(thud->samples, cache().get("Sound/thud")->samples);
    EXPECT_DOUBLE_EQ(c.get("Sound/beep")->duration(), 0.75);
    // Asking again returns the clip already held.
    EXPECT_EQ(c.get("Sound/thud").get(), thud.get());
    // prepare() let these three pass without throwing; the error comes when the clip itself is
    // requested.
    EXPECT_THROW(c.get("Sound/bad"), RecipeError);
    EXPECT_THROW(c.get("UI/infobox"), RecipeError);
    EXPECT_THROW(c.get("../secret"), RecipeError);
    // Just thud and beep. The failed and skipped names do not count, nor do the later requests for
    // clips already made.
    EXPECT_EQ(c.counts().rendered, 2);
}

TEST_F(ClipCacheTest, EveryRecipeCanBePreparedAndTheClipsAreTheOnesAskedFor) {
    MemoryStore store;
    {
        ClipCache c = cache();
        c.setStore(store.store());
        c.prepareAll();
        EXPECT_DOUBLE_EQ(c.get("Sound/beep")->duration(), 0.75);  // the fixture's, as get() alone finds
        EXPECT_DOUBLE_EQ(c.get("Sound/thud")->duration(), 0.5);
        // Three recipe files make two clips, because both beep files share one resource path and
        // only the fixture's is rendered.
        EXPECT_EQ(c.counts().rendered, 2);
        // Without this the worker might still be writing when the size is read.
        c.waitForWrites();
        EXPECT_EQ(store.files.size(), 2u);
    }
}

TEST_F(ClipCacheTest, AStoreThatCannotWriteIsReportedOnce) {
    MemoryStore store;
    store.failWith = "no space left on device";
    {
        ClipCache c = cache();
        c.setStore(store.store());
        c.get("Sound/thud");
        c.get("Sound/beep");
        // A write fails on the worker, so the error can be relied on only after waiting.
        c.waitForWrites();
        const std::string first = c.takeStoreError();
        EXPECT_NE(first.find("no space left on device"), std::string::npos) << first;
        // Taking the error clears it, and the second failed write does not bring up another.
        EXPECT_EQ(c.takeStoreError(), "");
        // A failing store costs only the keeping; the clip stays available.
        EXPECT_EQ(c.get("Sound/thud")->duration(), 0.5);
    }
    EXPECT_TRUE(store.files.empty());
}

TEST_F(ClipCacheTest, ADetachedStoreIsNeitherReadNorWritten) {
    MemoryStore store;
    {
        ClipCache c = cache();
        c.setStore(store.store());
        c.prepareAll();
        c.detachStore();
        const int reads = store.reads;
        // How many writes finished before the detach depends on timing, so the later check uses
        // this number and not a fixed 2.
        const size_t kept = store.files.size();  // what was written before it went
        // Empties the memory, so that the next requests would have to turn to the store if it were
        // still attached.
        c.clear();
        EXPECT_EQ(c.get("Sound/beep")->duration(), 0.75);
        EXPECT_EQ(c.get("Sound/thud")->duration(), 0.5);
        c.waitForWrites();
        EXPECT_EQ(store.reads, reads);
        EXPECT_EQ(store.files.size(), kept);
    }
}

TEST_F(ClipCacheTest, ListsRecipesByResourcePath) {
    // Paths come back sorted, relative to the folder and without .json, in the form get() takes.
    EXPECT_EQ(listRecipes(root_ / "assets"), (std::vector<std::string>{"Sound/beep", "Sound/thud"}));
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_TRUE(listRecipes(root_ / "nowhere").empty());
}

}  // namespace
}  // namespace hh::audio
