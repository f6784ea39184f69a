/*
 * Decodes a byte string by hand to find the first place where it stops being UTF-8, and turns byte
 * offsets into positions a person can look up. checkUtf8 walks forward one sequence at a time and
 * calls lineAndColumn only once it has a fault to report, so well-formed text never pays for the
 * newline count from the start. Nothing is kept between calls.
 */
#include "platform/services/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace hh {

void lineAndColumn(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column) {
    if (offset > text.size()) offset = text.size();
    line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    column = offset - lineStart + 1;
}

namespace {

std::string byteName(unsigned char b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", b);
    return buf;
}

}  // namespace

bool checkUtf8(std::string_view text, Utf8Error* error) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // len stays 0 for a byte that fits no lead pattern, such as a lone 0x80; min is the
        // smallest code point that needs len bytes.
        std::size_t len = 0;
        std::uint32_t cp = 0;
        std::uint32_t min = 0;
        if ((b & 0xE0) == 0xC0) {
            len = 2, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, cp = b & 0x07, min = 0x10000;
        }
        std::string reason;
        if (len == 0) {
            reason = "byte " + byteName(b) + " cannot start a UTF-8 sequence";
        } else {
            for (std::size_t k = 1; k < len && reason.empty(); ++k) {
                // The bound is tested before s[i + k] is read, as the text need not end in a null.
                if (i + k >= n) {
                    reason = "byte " + byteName(b) + " starts a sequence cut off by the end of the text";
                } else if ((s[i + k] & 0xC0) != 0x80) {
                    reason = "byte " + byteName(b) + " is not followed by a continuation byte";
                } else {
                    cp = (cp << 6) | (s[i + k] & 0x3F);
                }
            }
            if (reason.empty()) {
                // The bytes 0xC0 0x80 decode to 0, below the two-byte minimum of 0x80.
                if (cp < min) {
                    reason = "overlong encoding";
                } else if (cp >= 0xD800 && cp <= 0xDFFF) {
                    reason = "encoded surrogate";
                } else if (cp > 0x10FFFF) {
                    reason = "code point above U+10FFFF";
                }
            }
        }
        if (!reason.empty()) {
            if (error) {
                // The offset is that of the lead byte, even when a later byte is the bad one.
                error->offset = i;
                lineAndColumn(text, i, error->line, error->column);
                error->reason = "invalid UTF-8: " + reason;
            }
            return false;
        }
        i += len;
    }
    return true;
}

}  // namespace hh
