/*
 * Checks which store addresses are accepted and what the two pages do with them. Two shared lists,
 * one malformed and one well formed, run first through isStoreAddress and then through a
 * SystemStorePage whose opener is a lambda, so nothing really opens. The check and the page must
 * therefore agree on each address. The recording page is tried with addresses built from
 * AppSettings.
 */
#include <gtest/gtest.h>

#include "platform/services/AppSettings.h"
#include "platform/services/StorePage.h"

namespace hh {
namespace {

const std::string kMalformed[] = {
    "",
    "market://",
    "market://?id=x",
    "market://de-tails?id=x",
    "market://details?id=com.example app",
    "market://details?id=x|rm -rf ~",
    "https://",
    "https:///path",
    "https://exa mple.com/",
    "https://user@example.com/",
    "https://example..com/",
    "https://-example.com/",
    "https://example.com:0/",
    "https://example.com:99999/",
    "https://example.com:/",
    "https://[::1]/",
    "https://example.com/%zz",
    "https://example.com/%4",
    "https://example.com/\x01",
    "https://example.com/\x7f",
    "https://example.com/\n",
    "https://example.com/caf\xC3\xA9",
    "https://example.com/\"quoted\"",
    "https://example.com/<script>",
    "https://example.com/a\\b",
    "https://example.com/`id`",
    "http://example.com/",
    "HTTPS://example.com/",
    "Market://details?id=x",
    "javascript:alert(1)",
    "file:///etc/passwd",
    "-e market://details?id=x",
    " market://details?id=x",
    "https://" + std::string(2048, 'a'),
};

const std::string kWellFormed[] = {
    "market://details?id=com.hollowhouse.game",
    "market://search?q=pub:Someone",
    "market://details?id=x;reboot",
    "https://play.google.com/store/apps/details?id=com.hollowhouse.game",
    "https://example.com",
    "https://example.com:8443/a/b?c=d&e=%41#top",
    "https://sub-domain.example.co.uk/",
};

TEST(StorePage, AddressCheck) {
    for (const auto& a : kMalformed) {
        // Declared inside the loop so that a reason left by one address cannot satisfy the check
        // for the next.
        std::string why;
        // PrintToString escapes control bytes, which would otherwise garble the failure message.
        EXPECT_FALSE(isStoreAddress(a, &why)) << testing::PrintToString(a);
        EXPECT_FALSE(why.empty()) << testing::PrintToString(a);
    }
    for (const auto& a : kWellFormed) EXPECT_TRUE(isStoreAddress(a)) << a;
}

TEST(StorePage, SystemPageHandsOnlyWellFormedAddressesToTheSystem) {
    std::vector<std::string> launched;
    SystemStorePage page([&](const std::string& a) {
        launched.push_back(a);
        return true;
    });
    for (const auto& a : kMalformed) {
        EXPECT_FALSE(page.openUrl(a)) << testing::PrintToString(a);
        EXPECT_NE(page.lastError().find("refused"), std::string::npos);
    }
    // Must come before the well-formed loop, which fills the same vector.
    EXPECT_TRUE(launched.empty());
    for (const auto& a : kWellFormed) EXPECT_TRUE(page.openUrl(a)) << a;
    // Equality also proves that each address reached the opener once, in order and unaltered.
    EXPECT_EQ(launched, std::vector<std::string>(std::begin(kWellFormed), std::end(kWellFormed)));
}

TEST(StorePage, SystemPageReportsAnOpenerThatFails) {
    SystemStorePage page([](const std::string&) { return false; });
    EXPECT_FALSE(page.openUrl("market://details?id=com.hollowhouse.game"));
    EXPECT_FALSE(page.lastError().empty());
}

TEST(StorePage, RecordingPageRecordsWhatWouldOpen) {
    RecordingStorePage page;
    const AppSettings app;
    EXPECT_TRUE(page.openUrl("market://details?id=" + app.packageId));
    EXPECT_TRUE(page.openUrl(app.storeWebAddress));
    EXPECT_FALSE(page.openUrl("market://details?id=a b"));
    EXPECT_EQ(page.opened(),
              (std::vector<std::string>{"market://details?id=com.hollowhouse.game", app.storeWebAddress}));
    // A refused address is kept in its own list and leaves opened() as it was.
    EXPECT_EQ(page.refused(), std::vector<std::string>{"market://details?id=a b"});
}

}  // namespace
}  // namespace hh
