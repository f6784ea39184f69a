// Settings of the application itself: who it is in the store and which
// advertising units it uses. Values, not code, so a release can change them.
//
// Optional file (UTF-8 JSON, every member optional, nothing else allowed):
//
//   {
//     "packageId": "com.hollowhouse.game",
//     "storeWebAddress": "https://play.google.com/store/apps/details?id=com.hollowhouse.game",
//     "adAppId": "", "adInterstitialId": "", "adRewardedId": ""
//   }
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hh {

struct AppSettings {
    /// The application's package identifier (Android application id).
    std::string packageId = "com.hollowhouse.game";
    /// The store page as a web address, for where a market:// address will
    /// not do.
    std::string storeWebAddress = "https://play.google.com/store/apps/details?id=com.hollowhouse.game";
    /// Advertising identifiers; all empty means no ad network is configured.
    std::string adAppId;
    std::string adInterstitialId;
    std::string adRewardedId;

    bool adNetworkConfigured() const { return !adAppId.empty(); }
};

/// Whether `id` is a package identifier: two or more dot-separated parts, each
/// a letter followed by letters, digits or '_'.
bool isPackageId(std::string_view id);

/// The defaults overridden by the members `text` gives. Errors
/// ("SOURCE:LINE:COLUMN: reason") for bad JSON, unknown members, non-string
/// values, a malformed package identifier or store address.
std::optional<AppSettings> parseAppSettings(std::string_view text, std::string_view sourceName,
                                            std::string* error);

std::optional<AppSettings> loadAppSettings(const std::filesystem::path& file, std::string* error);

}  // namespace hh
