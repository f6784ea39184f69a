/*
 * Checks how the folder for the game's data is chosen and created. An explicit override is used
 * without asking the system; otherwise the operating system interface supplies a private folder
 * from the organisation and application names. The tests with no override point XDG_DATA_HOME at a
 * temporary folder first, so that whatever gets created can be inspected there.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "TempFolder.h"
#include "platform/services/DataFolder.h"
#include "platform/services/OperatingSystem.h"
#include "platform/services/sdl/SdlOperatingSystem.h"

namespace hh {
namespace {

// An override needs nothing of the system.
TEST(DataFolder, OverrideIsCreatedAndMadeAbsolute) {
    test::TempFolder dir;
    NullOperatingSystem none;
    std::string error;
    auto folder = resolveDataFolder(none, "Org", "App", dir / "a/b/../c", &error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, dir / "a/c");
    EXPECT_TRUE(folder->is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST(DataFolder, OverrideThatIsAFileIsAnError) {
    test::TempFolder dir;
    test::writeFile(dir / "file", "x");
    NullOperatingSystem none;
    std::string error;
    EXPECT_FALSE(resolveDataFolder(none, "Org", "App", dir / "file", &error));
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
    // An override that is present but empty is refused, unlike std::nullopt, which asks for the
    // platform's folder.
    EXPECT_FALSE(resolveDataFolder(none, "Org", "App", std::filesystem::path(), &error));
}

// Sets XDG_DATA_HOME for one scope and puts the former state back, so later tests in the same
// process see the environment as it was.
class XdgDataHome {
  public:
    explicit XdgDataHome(const std::filesystem::path& p) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. The
        // flag tells a variable that was unset from one that was set to an empty string.
        if (const char* old = ::getenv("XDG_DATA_HOME")) old_ = old, had_ = true;
        ::setenv("XDG_DATA_HOME", p.c_str(), 1);
    }
    ~XdgDataHome() {
        if (had_)
            ::setenv("XDG_DATA_HOME", old_.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

  private:
    std::string old_;
    bool had_ = false;
};

TEST(DataFolder, WithoutOverrideItIsThePlatformsPrivateFolder) {
    test::TempFolder dir;
    XdgDataHome home(dir.path());
    auto sdl = createSdlOperatingSystem();
    std::string error;
    auto folder = resolveDataFolder(*sdl, "HollowOrg", "HollowApp", std::nullopt, &error);
    ASSERT_TRUE(folder) << error;
    // Path equality would tell a trailing separator apart, so the result must come without one.
    EXPECT_EQ(*folder, dir / "HollowOrg/HollowApp");
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST(DataFolder, OrganisationAndApplicationMustBePlainNames) {
    test::TempFolder dir;
    XdgDataHome home(dir.path());
    auto sdl = createSdlOperatingSystem();
    const std::pair<const char*, const char*> cases[] = {
        {"../x", "App"}, {"Org", "a/b"}, {"", "App"}, {"Org", ".."}};
    for (const auto& [org, app] : cases) {
        std::string error;
        EXPECT_FALSE(resolveDataFolder(*sdl, org, app, std::nullopt, &error)) << org << " " << app;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(DataFolder, ASystemWithoutAPrivateFolderGivesAnErrorAndMakesNothing) {
    test::TempFolder dir;
    // The variable is set even though this system ignores it: a fallback to the environment would
    // leave a folder here.
    XdgDataHome home(dir.path());
    NullOperatingSystem none;
    std::string error;
    EXPECT_FALSE(resolveDataFolder(none, "HollowOrg", "HollowApp", std::nullopt, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace hh
