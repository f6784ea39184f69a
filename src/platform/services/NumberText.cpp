/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale. Failure
 * shows as an empty string when formatting and as nullopt when parsing.
 */
#include "platform/services/NumberText.h"

#include <charconv>
#include <cmath>

namespace hh {

std::string formatFloat(float value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return {};
    return std::string(buf, end);
}

std::string formatInt(std::int64_t value) {
    char buf[32];
    // The longest value, -9223372036854775808, takes 20 characters. No terminator is written, so
    // end marks the length.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return {};
    return std::string(buf, end);
}

std::optional<float> parseFloat(std::string_view text) {
    float value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> parseInt(std::string_view text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so "12px" yields 12 with end short of
    // last and is refused.
    if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
    return value;
}

}  // namespace hh
