// Numbers as text, the same on every device whatever its language settings:
// '.' is always the decimal point and there are no group separators.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hh {

/// The shortest text that reads back as exactly `value` ("0.45", "3",
/// "1e-07"); "nan", "inf" or "-inf" for values that are not finite.
std::string formatFloat(float value);

/// Decimal text of `value`.
std::string formatInt(std::int64_t value);

/// The whole of `text` as a float ("0.45", "-2", "1.5e3"); nullopt when it is
/// not a number, has anything around it, or lies outside the float range.
std::optional<float> parseFloat(std::string_view text);

/// The whole of `text` as a decimal integer; nullopt when it is not one or
/// does not fit.
std::optional<std::int64_t> parseInt(std::string_view text);

}  // namespace hh
