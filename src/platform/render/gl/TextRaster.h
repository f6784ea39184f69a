// Text turned into coverage bitmaps with SDL2_ttf, one face for every language.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace hh::render::gl {

// One byte of coverage a pixel, rows top to bottom, `pitch` bytes apart;
// tinted when drawn. Borrowed: valid only inside the call that hands it over.
struct CoverageView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// The font: its bytes when given (read through the game's asset source),
// which `name` then only names in errors; else the file `name`.
struct FontSource {
    std::string name;
    std::shared_ptr<const std::string> bytes;
};

class TextRaster {
  public:
    // Opens the face at one size to check it can be opened; throws
    // std::runtime_error naming the file when it cannot. TTF must be initialised.
    explicit TextRaster(FontSource font);
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // `pixelSize` is the font size in pixels (clamped to 1..512); `wrapWidth`
    // 0 breaks lines only at "\n". Lines of a wrapped block are aligned by
    // `align` within the block. Calls `use` with the coverage, straight from
    // SDL_ttf's surface; text that draws as nothing (empty, only blanks) does
    // not call it.
    void rasterize(const std::string& text, int pixelSize, int wrapWidth, HAlign align,
                   const std::function<void(const CoverageView&)>& use);

    // The first character of `text` the face has no glyph for, or 0 when it
    // covers them all (invalid UTF-8 counts as U+FFFD).
    char32_t firstMissingGlyph(const std::string& text);

    // Height of one line at `pixelSize`, in pixels.
    int lineHeight(int pixelSize);

  private:
    struct Font;
    Font& font(int pixelSize);

    FontSource font_;
    std::map<int, std::unique_ptr<Font>> fonts_;
};

// Decodes UTF-8; each malformed byte becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(std::u32string_view text);

// True for the characters of scripts written without spaces (Chinese,
// Japanese kana, full-width forms), between any two of which a line may break.
bool breaksAnywhere(char32_t c);

// Breaks one paragraph (no "\n" in it) into lines no wider than `wrapWidth`
// by `width`, the way Chinese and Japanese are set: a line may end after a
// space or between two characters of a spaceless script, but never begins
// with closing punctuation ("，。！？、）」" and the like) nor ends with an
// opening bracket; a run that cannot fit is cut where it fills, the cut moved
// back so that no such mark begins the next line. Spaces at a break are
// dropped. SDL_ttf cuts spaceless text wherever the line fills, which can
// begin a line with "。".
std::vector<std::u32string> breakLines(std::u32string_view paragraph, int wrapWidth,
                                       const std::function<int(std::u32string_view)>& width);

}  // namespace hh::render::gl
