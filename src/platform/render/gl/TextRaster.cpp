#include "platform/render/gl/TextRaster.h"

#include <SDL2/SDL_ttf.h>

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
    // Shaded white on black gives the same coverage bytes as the blended
    // render (both OR glyph coverage into place), but as one byte a pixel:
    // the palette index is the coverage, so it goes to the GPU as it is.
    SDL_Surface* surface =
        TTF_RenderUTF8_Shaded_Wrapped(face, text.c_str(), SDL_Color{255, 255, 255, 255},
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

}  // namespace hh::render::gl
