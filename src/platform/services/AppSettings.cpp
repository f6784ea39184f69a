/*
 * Builds a checked AppSettings from a small JSON text. loadAppSettings reads the file and hands
 * its content to parseAppSettings, which has it split into flat entries, copies those over the
 * struct's defaults and then checks the result. The first fault ends the work with nullopt, so a
 * caller gets complete settings or none.
 */
#include "platform/services/AppSettings.h"

#include <cctype>

#include "platform/services/DurableFile.h"
#include "platform/services/JsonText.h"
#include "platform/services/StorePage.h"

namespace hh {

bool isPackageId(std::string_view id) {
    int parts = 0;
    std::size_t start = 0;
    // Runs one step past the end so that the last part, which no dot closes, gets the same checks.
    // For "a." the extra step sees an empty part and refuses it; an empty id fails the same way.
    for (std::size_t i = 0; i <= id.size(); ++i) {
        if (i < id.size() && id[i] != '.') continue;
        std::string_view part = id.substr(start, i - start);
        if (part.empty() || !std::isalpha(static_cast<unsigned char>(part.front()))) return false;
        for (char c : part) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        }
        ++parts;
        start = i + 1;
    }
    return parts >= 2;
}

std::optional<AppSettings> parseAppSettings(std::string_view text, std::string_view sourceName,
                                            std::string* error) {
    auto fail = [&](const TextFault& fault) -> std::optional<AppSettings> {
        if (error) *error = fault.describe(sourceName);
        return std::nullopt;
    };
    std::vector<FlatEntry> entries;
    TextFault fault;
    if (!parseFlatJsonObject(text, entries, fault)) return fail(fault);

    AppSettings settings;
    for (const auto& e : entries) {
        std::string* field = nullptr;
        if (e.key == "packageId")
            field = &settings.packageId;
        else if (e.key == "storeWebAddress")
            field = &settings.storeWebAddress;
        else if (e.key == "adAppId")
            field = &settings.adAppId;
        else if (e.key == "adInterstitialId")
            field = &settings.adInterstitialId;
        else if (e.key == "adRewardedId")
            field = &settings.adRewardedId;
        if (!field)
            return fail(faultAt(text, e.offset, "unknown setting \"" + textExcerpt(e.key, 60) + "\""));
        if (e.type != FlatType::String)
            return fail(faultAt(text, e.offset, "\"" + textExcerpt(e.key, 60) + "\" must be a string"));
        *field = e.text;
    }
    // Finds the key's offset for a message. The parser refuses repeated keys, so the first match
    // is the only one; an absent key gives 0, the start of the text.
    auto where = [&](std::string_view key) {
        for (const auto& e : entries) {
            if (e.key == key) return e.offset;
        }
        return std::size_t{0};
    };
    if (!isPackageId(settings.packageId))
        return fail(faultAt(text, where("packageId"),
                            "\"" + textExcerpt(settings.packageId, 60) + "\" is not a package identifier"));
    std::string why;
    if (!isStoreAddress(settings.storeWebAddress, &why) || !settings.storeWebAddress.starts_with("https://"))
        return fail(faultAt(text, where("storeWebAddress"),
                            "storeWebAddress is not an https:// address" + (why.empty() ? "" : ": " + why)));
    return settings;
}

std::optional<AppSettings> loadAppSettings(const std::filesystem::path& file, std::string* error) {
    std::string text;
    bool missing = false;
    std::string readError;
    if (!readWholeFile(file, text, missing, &readError)) {
        // readWholeFile leaves readError empty for a missing file, so that message is made here. A
        // missing file is a failure, not a request for defaults: the caller decides.
        if (error) *error = missing ? file.string() + ": no such file" : file.string() + ": " + readError;
        return std::nullopt;
    }
    return parseAppSettings(text, file.string(), error);
}

}  // namespace hh
