// Small JSON helpers for the services' own readers and writers.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/JsonParse.h"

namespace hh {

/// A fault in a text, located for a message of the form "FILE:LINE:COLUMN: reason".
struct TextFault {
    std::size_t line = 1;
    std::size_t column = 1;
    std::string reason;

    std::string describe(std::string_view source) const;
};

/// The fault for nlohmann's parse_error callback, at byte `offset` (its
/// position, a count of bytes read, less one). The library's prefix and its "last read" excerpt (raw bytes,
/// possibly not UTF-8) are dropped.
TextFault jsonParseFault(std::string_view text, std::size_t offset, std::string_view what);

/// The fault at byte `offset` of `text` with `reason`.
TextFault faultAt(std::string_view text, std::size_t offset, std::string reason);

/// The fault keeping of a SAX reader run by saxParseCounting (JsonParse.h): the reader
/// calls fail() where the text breaks its rules, and the parser's own syntax
/// errors are kept the same way. `consumed` is the count saxParseCounting
/// keeps.
class FaultingSax : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit FaultingSax(const std::size_t& consumed) : consumed_(consumed) {}

    bool failed = false;       // fail() was called
    bool parserFault = false;  // the parser met a syntax error
    std::size_t faultOffset = 0;
    std::string fault;

    /// The kept fault, located in `text`.
    TextFault located(std::string_view text) const {
        return parserFault ? jsonParseFault(text, faultOffset, fault) : faultAt(text, faultOffset, fault);
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        parserFault = true;
        faultOffset = position > 0 ? position - 1 : 0;
        fault = ex.what();
        return false;
    }

  protected:
    /// The offset of the token the reader is being told about.
    std::size_t here() const { return consumed_ > 0 ? consumed_ - 1 : 0; }
    bool fail(std::string why) {
        failed = true;
        fault = std::move(why);
        faultOffset = here();
        return false;
    }

  private:
    const std::size_t& consumed_;
};

enum class FlatType { Int, Float, String, Bool };

/// One member of a flat JSON object: its key, its type, its text (a string's
/// value, a number exactly as written, "true" or "false") and the byte
/// offset of its key, for messages about it.
struct FlatEntry {
    std::string key;
    FlatType type;
    std::string text;
    std::size_t offset = 0;
};

/// Parses a UTF-8 JSON object whose members are strings, numbers and bools
/// (no null, no nesting, no key twice) into `entries`, in file order.
/// Returns false with `fault` set at the first problem.
bool parseFlatJsonObject(std::string_view text, std::vector<FlatEntry>& entries, TextFault& fault);

/// Appends `s` as a JSON string literal. `s` must be valid UTF-8; characters
/// below U+0020 and DEL are escaped, everything else is copied as it is.
void appendJsonString(std::string& out, std::string_view s);

}  // namespace hh
