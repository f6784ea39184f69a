/*
 * Turns the system's first preferred language code into an English word through a fixed table.
 * Later preferences are not consulted: with "sv" before "de" the result is "SV", not "German".
 */
#include "platform/services/DeviceLanguage.h"

#include <cctype>
#include <vector>

#include "platform/services/OperatingSystem.h"

namespace hh {

std::string languageNameOf(std::string_view code) {
    struct Name {
        const char* iso;
        const char* english;
    };
    static const Name names[] = {
        {"zh", "Chinese"}, {"en", "English"},   {"ru", "Russian"}, {"de", "German"},  {"tr", "Turkish"},
        {"es", "Spanish"}, {"ja", "Japanese"},  {"fr", "French"},  {"it", "Italian"}, {"pt", "Portuguese"},
        {"ko", "Korean"},  {"uk", "Ukrainian"}, {"pl", "Polish"},  {"ar", "Arabic"}};
    std::string lower;
    for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The whole code must match, in either case: "RU" gives "Russian", while "de-AT" matches no
    // entry and comes back as "DE-AT".
    for (auto& n : names)
        if (lower == n.iso) return n.english;
    std::string upper;
    for (char c : code) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string deviceLanguage(OperatingSystem& system) {
    std::vector<std::string> codes = system.preferredLanguages();
    return codes.empty() ? "English" : languageNameOf(codes.front());
}

}  // namespace hh
