/*
 * Checks the application settings: built-in defaults, a JSON file laid over them, and the errors
 * for files that cannot be accepted. Errors start with the file name and line, followed by a
 * reason, and package names are also checked directly through isPackageId().
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/services/AppSettings.h"

namespace hh {
namespace {

TEST(AppSettings, DefaultsHaveNoAdNetwork) {
    AppSettings app;
    EXPECT_EQ(app.packageId, "com.hollowhouse.game");
    EXPECT_TRUE(app.storeWebAddress.starts_with("https://"));
    EXPECT_TRUE(app.adAppId.empty() && app.adInterstitialId.empty() && app.adRewardedId.empty());
    EXPECT_FALSE(app.adNetworkConfigured());
}

TEST(AppSettings, FileOverridesWhatItGives) {
    test::TempFolder dir;
    test::writeFile(dir / "app.json", R"({"packageId": "org.example.house", "adAppId": "app-1"})");
    std::string error;
    auto app = loadAppSettings(dir / "app.json", &error);
    ASSERT_TRUE(app) << error;
    EXPECT_EQ(app->packageId, "org.example.house");
    EXPECT_EQ(app->adAppId, "app-1");
    EXPECT_TRUE(app->adNetworkConfigured());
    // A field the file leaves out keeps its default.
    EXPECT_EQ(app->storeWebAddress, AppSettings().storeWebAddress);
}

TEST(AppSettings, BadFilesAreReportedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* expected;  // error prefix and a word of the reason
        const char* word;
    };
    const Case cases[] = {
        {"{\n  \"packageId\": \"com.x.y\",\n  \"colour\": \"red\"\n}", "app.json:3:", "colour"},
        {"{\n  \"adAppId\": 5\n}", "app.json:2:", "string"},
        {"{\n  \"packageId\": \"1com.x\"\n}", "app.json:2:", "package"},
        {"{\"packageId\": \"single\"}", "app.json:1:", "package"},
        {"{\n\n  \"storeWebAddress\": \"http://example.com\"}", "app.json:3:", "https"},
        {"{\n  \"packageId\": \"com.x.y\"\n  \"adAppId\": \"\"\n}", "app.json:3:", "expected"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseAppSettings(c.text, "app.json", &error)) << c.text;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_NE(error.find(c.word), std::string::npos) << error;
    }
    const char* ids[] = {"com.example", "a.b_c.D9"};
    for (const char* id : ids) EXPECT_TRUE(isPackageId(id)) << id;
    // A name needs at least two parts separated by dots; no part may be empty, start with a digit,
    // or hold a dash or a space.
    const char* notIds[] = {"", "com", "com.", ".com", "com..x", "com.9x", "com.x-y", "com.x y"};
    for (const char* id : notIds) EXPECT_FALSE(isPackageId(id)) << id;
}

}  // namespace
}  // namespace hh
