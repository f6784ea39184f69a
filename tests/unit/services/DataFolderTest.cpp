#include <gtest/gtest.h>
#include <stdlib.h>

#include "TempFolder.h"
#include "platform/services/DataFolder.h"

namespace hh {
namespace {

TEST(DataFolder, OverrideIsCreatedAndMadeAbsolute) {
    test::TempFolder dir;
    std::string error;
    auto folder = resolveDataFolder("Org", "App", dir / "a/b/../c", &error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, dir / "a/c");
    EXPECT_TRUE(folder->is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST(DataFolder, OverrideThatIsAFileIsAnError) {
    test::TempFolder dir;
    test::writeFile(dir / "file", "x");
    std::string error;
    EXPECT_FALSE(resolveDataFolder("Org", "App", dir / "file", &error));
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
    EXPECT_FALSE(resolveDataFolder("Org", "App", std::filesystem::path(), &error));
}

class XdgDataHome {
  public:
    explicit XdgDataHome(const std::filesystem::path& p) {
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
    std::string error;
    auto folder = resolveDataFolder("HollowOrg", "HollowApp", std::nullopt, &error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, dir / "HollowOrg/HollowApp");
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST(DataFolder, OrganisationAndApplicationMustBePlainNames) {
    test::TempFolder dir;
    XdgDataHome home(dir.path());
    const std::pair<const char*, const char*> cases[] = {
        {"../x", "App"}, {"Org", "a/b"}, {"", "App"}, {"Org", ".."}};
    for (const auto& [org, app] : cases) {
        std::string error;
        EXPECT_FALSE(resolveDataFolder(org, app, std::nullopt, &error)) << org << " " << app;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace hh
