#include "platform/render/gl/TextRaster.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

namespace hh::render::gl {

struct TextRaster::Font {
    TTF_Font* face = nullptr;
    ~Font() {
        if (face) TTF_CloseFont(face);
    }
};

TextRaster::TextRaster(FontSource source) : font_(std::move(source)) {
    font(16);
}

TextRaster::~TextRaster() = default;

TextRaster::Font& TextRaster::font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& slot = fonts_[pixelSize];
    if (!slot) {
        // Index 0 of the collection is the face with the full CJK, Cyrillic and Latin cover.
        // Every size reads the same bytes, which outlive the faces.
        TTF_Font* face = font_.bytes ? TTF_OpenFontIndexRW(
                                           SDL_RWFromConstMem(font_.bytes->data(), int(font_.bytes->size())),
                                           1, pixelSize, 0)
                                     : TTF_OpenFontIndex(font_.name.c_str(), pixelSize, 0);
        if (!face) {
            fonts_.erase(pixelSize);
            throw std::runtime_error(font_.name + ": cannot open the font: " + TTF_GetError());
        }
        slot = std::make_unique<Font>();
        slot->face = face;
    }
    return *slot;
}

void TextRaster::rasterize(const std::string& text, int pixelSize, int wrapWidth, HAlign align,
                           const std::function<void(const CoverageView&)>& use) {
    if (text.empty()) return;
    TTF_Font* face = font(pixelSize).face;
    TTF_SetFontWrappedAlign(face, align == HAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT);
    // Text with a spaceless script is broken into lines here, where no line
    // begins with a closing mark; SDL_ttf then only follows the newlines.
    // Other text keeps SDL_ttf's own breaking at spaces.
    std::string broken;
    const std::string* shown = &text;
    if (wrapWidth > 0) {
        const std::u32string all = decodeUtf8(text);
        if (std::any_of(all.begin(), all.end(), breaksAnywhere)) {
            auto width = [face](std::u32string_view line) {
                int w = 0, h = 0;
                TTF_SizeUTF8(face, encodeUtf8(line).c_str(), &w, &h);
                return w;
            };
            std::u32string_view rest = all;
            for (bool first = true;; first = false) {
                const size_t newline = rest.find(U'\n');
                const std::u32string_view paragraph = rest.substr(0, newline);
                if (!first) broken += '\n';
                bool firstLine = true;
                for (const std::u32string& line : breakLines(paragraph, wrapWidth, width)) {
                    if (!firstLine) broken += '\n';
                    broken += encodeUtf8(line);
                    firstLine = false;
                }
                if (newline == std::u32string_view::npos) break;
                rest.remove_prefix(newline + 1);
            }
            shown = &broken;
            wrapWidth = 0;
        }
    }
    // Shaded white on black gives the same coverage bytes as the blended
    // render (both OR glyph coverage into place), but as one byte a pixel:
    // the palette index is the coverage, so it goes to the GPU as it is.
    SDL_Surface* surface =
        TTF_RenderUTF8_Shaded_Wrapped(face, shown->c_str(), SDL_Color{255, 255, 255, 255},
                                      SDL_Color{0, 0, 0, 0}, Uint32(std::max(0, wrapWidth)));
    // Text of only blanks or newlines has no width; it draws as nothing.
    if (!surface) return;
    if (surface->format->BytesPerPixel == 1 && surface->w > 0 && surface->h > 0 &&
        SDL_LockSurface(surface) == 0) {
        use({static_cast<const std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch});
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
}

char32_t TextRaster::firstMissingGlyph(const std::string& text) {
    TTF_Font* face = font(16).face;
    for (char32_t c : decodeUtf8(text)) {
        if (c == U'\n' || c == U'\r' || c == U'\t') continue;
        if (!TTF_GlyphIsProvided32(face, Uint32(c))) return c;
    }
    return 0;
}

int TextRaster::lineHeight(int pixelSize) {
    return TTF_FontLineSkip(font(pixelSize).face);
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char b = s[i];
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0 && i + std::size_t(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (c < kMin[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
        if (ok) {
            out.push_back(c);
            i += std::size_t(extra) + 1;
        } else {
            out.push_back(0xFFFD);
            ++i;
        }
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, punctuation, kana, ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);  // ideographs beyond the basic plane
}

namespace {

// What a line must not begin with: closing brackets, marks that end a phrase,
// small kana and the prolonged-sound mark.
bool closes(char32_t c) {
    static constexpr std::u32string_view kMarks =
        U"，。、；：？！）」』】〕〉》〗〙〛｝］｠・ー…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
        U"，．！？；：）］｝％,.!?;:)]}%\u201D\u2019";
    return kMarks.find(c) != std::u32string_view::npos;
}

// What a line must not end with: opening brackets.
bool opens(char32_t c) {
    static constexpr std::u32string_view kMarks = U"（「『【〔〈《〖〘〚｛［｟([{\u201C\u2018";
    return kMarks.find(c) != std::u32string_view::npos;
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Whether a line may end before text[i] (0 < i < size).
bool mayBreakBefore(std::u32string_view text, size_t i) {
    const char32_t before = text[i - 1], after = text[i];
    if (closes(after) || opens(before)) return false;
    if (isSpace(before) || isSpace(after)) return true;
    return breaksAnywhere(before) || breaksAnywhere(after);
}

}  // namespace

std::vector<std::u32string> breakLines(std::u32string_view text, int wrapWidth,
                                       const std::function<int(std::u32string_view)>& width) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    const size_t n = text.size();
    auto skipSpaces = [&](size_t i) {
        while (i < n && isSpace(text[i])) ++i;
        return i;
    };
    auto trimmed = [&](size_t from, size_t to) {
        while (to > from && isSpace(text[to - 1])) --to;
        return std::u32string(text.substr(from, to - from));
    };
    while (start < n) {
        // The longest run from `start` that fits (at least one character).
        size_t end = start + 1;
        while (end < n && width(text.substr(start, end + 1 - start)) <= wrapWidth) ++end;
        if (end >= n) {
            lines.push_back(trimmed(start, n));
            break;
        }
        size_t cut = end;
        while (cut > start + 1 && !mayBreakBefore(text, cut)) --cut;
        if (cut == start + 1 && !mayBreakBefore(text, cut)) {
            // No place to break: cut where the line fills, but never before a closing mark.
            cut = end;
            while (cut > start + 1 && closes(text[cut])) --cut;
        }
        lines.push_back(trimmed(start, cut));
        start = skipSpaces(cut);
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

}  // namespace hh::render::gl
