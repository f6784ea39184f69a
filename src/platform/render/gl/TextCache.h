// Label and 3D-text textures, rasterised once and kept while they are drawn.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/gl/TextRaster.h"

namespace hh::render::gl {

struct TextKey {
    std::string text;
    int pixelSize = 0;
    int wrapWidth = 0;
    HAlign align = HAlign::Left;
    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const {
        std::size_t h = std::hash<std::string>()(k.text);
        for (std::size_t v : {std::size_t(k.pixelSize), std::size_t(k.wrapWidth), std::size_t(k.align)})
            h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
};

struct TextTexture {
    GLuint texture = 0;  // single-channel coverage; 0 for text that draws as nothing
    int width = 0;       // pixels
    int height = 0;
    std::uint64_t lastUsed = 0;  // frame number
};

class TextCache {
  public:
    // An entry not drawn for this many frames is dropped.
    static constexpr std::uint64_t kKeepFrames = 120;
    // Past this many bytes of textures, the least recently drawn go first.
    static constexpr std::size_t kMaxBytes = 64u << 20;

    explicit TextCache(TextRaster& raster) : raster_(raster) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture for `key`, rasterised on first use; marks it used in `frame`.
    const TextTexture& get(const TextKey& key, std::uint64_t frame);
    // Drops what `frame` and the frames before it left unused for too long.
    void evict(std::uint64_t frame);
    // Drops every entry without deleting its texture: the GL context that
    // held them is gone.
    void forget();

    std::size_t entries() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    std::uint64_t rasterized() const { return rasterized_; }

  private:
    void release(TextTexture& t);

    TextRaster& raster_;
    std::unordered_map<TextKey, TextTexture, TextKeyHash> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t rasterized_ = 0;
    GLint maxTextureSize_ = 0;
};

}  // namespace hh::render::gl
