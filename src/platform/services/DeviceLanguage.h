// The device's language as an English word ("English", "German", "Chinese",
// ...), from the system's preferred locales. Languages the game has no name
// for come back as their ISO code in upper case (so they match nothing).
#pragma once

#include <string>
#include <string_view>

namespace hh {

class OperatingSystem;

// The first of the system's preferred languages; "English" when it names none.
std::string deviceLanguage(OperatingSystem& system);
// The English name of an ISO 639-1 code ("ru" -> "Russian"); for tests.
std::string languageNameOf(std::string_view isoCode);

}  // namespace hh
