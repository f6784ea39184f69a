// A table of translated messages, one file per language.
//
// File format (UTF-8, JSON, a byte-order mark is tolerated):
//
//   {
//     "language": "English",
//     "messages": {
//       "Text1": "No more bullets.",
//       "Text12": "First line \nsecond line"
//     }
//   }
//
// "language" names the table (informative; the file name is what callers
// choose by). "messages" maps a message key to its text; a key the file does
// not hold is a message this language lacks, and the caller decides what
// stands in for it. Both members are required, nothing else may appear, and
// every message is a JSON string. Line breaks inside a message are "\n".
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hh {

struct StringTable {
    std::string language;
    std::map<std::string, std::string, std::less<>> messages;

    /// The message, or nullptr when this table lacks it.
    const std::string* find(std::string_view key) const;
};

/// Parses a table from `text`. On failure returns nullopt and sets `error` to
/// "SOURCE:LINE:COLUMN: reason", naming the message key where one is known
/// (a UTF-8 fault or a wrong type inside a message, for instance).
std::optional<StringTable> parseStringTable(std::string_view text, std::string_view sourceName,
                                            std::string* error);

/// Reads and parses `file`; errors name the file as it was given.
std::optional<StringTable> loadStringTable(const std::filesystem::path& file, std::string* error);

}  // namespace hh
