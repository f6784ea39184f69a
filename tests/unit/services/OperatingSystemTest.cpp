// The services over the operating system's interface, with a stand-in system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/DeviceLanguage.h"
#include "platform/services/OperatingSystem.h"
#include "platform/services/StorePage.h"

namespace hh {
namespace {

// Answers from its public fields and records each address it is asked to open, so a test can see
// exactly what got through to the system.
class StandInSystem : public NullOperatingSystem {
  public:
    std::vector<std::string> languages;
    std::vector<std::string> opened;
    bool opens = true;

    std::vector<std::string> preferredLanguages() override { return languages; }
    bool openAddress(const std::string& address, std::string& error) override {
        // The base class supplies the refusal and its error text; nothing is recorded in that
        // case.
        if (!opens) return NullOperatingSystem::openAddress(address, error);
        opened.push_back(address);
        return true;
    }
};

TEST(DeviceLanguage, TheSystemsFirstLanguageByItsEnglishName) {
    // An empty list falls back to English, letter case in the code does not matter, and an unknown
    // first code is returned in capitals without trying the second: xx, fr gives XX, not French.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "English"},
        {{"de", "en"}, "German"},
        {{"ZH"}, "Chinese"},
        {{"xx", "fr"}, "XX"},  // a language the game has no name for matches nothing
    };
    for (const auto& [codes, name] : cases) {
        StandInSystem system;
        system.languages = codes;
        EXPECT_EQ(deviceLanguage(system), name) << testing::PrintToString(codes);
    }
}

TEST(StorePage, SystemPageHandsCheckedAddressesToTheOperatingSystem) {
    StandInSystem system;
    SystemStorePage page(system);
    EXPECT_TRUE(page.openUrl("market://details?id=com.hollowhouse.game"));
    EXPECT_FALSE(page.openUrl("market://details?id=x|rm -rf ~"));
    // The address with the pipe and spaces was refused before it reached the system, so just the
    // first one is recorded.
    EXPECT_EQ(system.opened, std::vector<std::string>{"market://details?id=com.hollowhouse.game"});
    system.opens = false;
    EXPECT_FALSE(page.openUrl("https://example.com/"));
    EXPECT_FALSE(page.lastError().empty());
}

}  // namespace
}  // namespace hh
