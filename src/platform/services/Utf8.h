// UTF-8 checks shared by the text loader and the save store.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hh {

/// Where a text stops being well-formed UTF-8: byte offset, 1-based line and
/// column (columns count bytes, which is what an editor's status bar shows for
/// the ASCII that surrounds most errors), and what is wrong.
struct Utf8Error {
    std::size_t offset = 0;
    std::size_t line = 1;
    std::size_t column = 1;
    std::string reason;
};

/// Checks `text` against RFC 3629: no overlong forms, no surrogates, nothing
/// above U+10FFFF, no truncated sequence. Returns true when it is well formed;
/// otherwise fills `error` (if given) with the first fault.
bool checkUtf8(std::string_view text, Utf8Error* error = nullptr);

/// 1-based line and byte column of `offset` in `text` (offsets past the end
/// are clamped to the end).
void lineAndColumn(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column);

}  // namespace hh
