/*
 * Checks a small store of text settings whose set() writes to disk at once, with no separate
 * commit. Values are read back through a second instance on the same folder, which shows what
 * really reached the file, and a failed write must leave that file as it was.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/services/PersistentSettings.h"

namespace hh {
namespace {

using test::readFile;
using test::TempFolder;

TEST(PersistentSettings, ValuesSurviveIntoANewInstance) {
    TempFolder dir;
    {
        PersistentSettings settings(dir.path());
        EXPECT_EQ(settings.get("isOpen", "no"), "no");
        // Asking with a fallback does not store the fallback.
        EXPECT_FALSE(settings.has("isOpen"));
        ASSERT_TRUE(settings.set("isOpen", "yes")) << settings.lastError();
        ASSERT_TRUE(settings.set("name", "Ωmega"));
        EXPECT_EQ(settings.get("isOpen"), "yes");
    }
    PersistentSettings again(dir.path());
    EXPECT_TRUE(again.has("isOpen"));
    EXPECT_EQ(again.get("isOpen", "no"), "yes");
    EXPECT_EQ(again.get("name"), "Ωmega");
    EXPECT_EQ(again.get("missing", "fallback"), "fallback");
    EXPECT_EQ(again.get("missing"), "");
}

TEST(PersistentSettings, LiveInTheirOwnFileBesideTheSaves) {
    TempFolder dir;
    // Saves and settings share one folder here, so the last check shows that writing settings
    // leaves the save document untouched.
    SaveStore saves(dir.path());
    saves.setInt("progress", "Level", 2);
    ASSERT_TRUE(saves.commit("progress"));
    PersistentSettings settings(dir.path(), "prefs.json");
    ASSERT_TRUE(settings.set("k", "v"));
    EXPECT_EQ(readFile(dir / "prefs.json"), "{\n  \"k\": \"v\"\n}\n");
    EXPECT_EQ(SaveStore(dir.path()).read("progress", "Level"), "2");
}

TEST(PersistentSettings, FailedWriteKeepsThePreviousFile) {
    TempFolder dir;
    PersistentSettings settings(dir.path());
    ASSERT_TRUE(settings.set("k", "old"));
    const std::string before = readFile(dir / "settings.json");
    // The fault hits the step that puts the new file in place, when the old file is still whole.
    settings.failNextCommit(WriteFault::Rename);
    EXPECT_FALSE(settings.set("k", "new"));
    EXPECT_FALSE(settings.lastError().empty());
    EXPECT_EQ(readFile(dir / "settings.json"), before);
    EXPECT_EQ(PersistentSettings(dir.path()).get("k"), "old");
}

}  // namespace
}  // namespace hh
