/*
 * Keeps one coverage texture for each distinct text, size, wrap width and alignment, made by the
 * raster on first request. get stamps an entry with the frame number, and evict goes by these
 * stamps, so both must be given the same rising counter. bytes_ follows the pixel count of the
 * live textures, at one byte each.
 */
#include "platform/render/gl/TextCache.h"

#include <algorithm>
#include <vector>

namespace hh::render::gl {

TextCache::~TextCache() {
    for (auto& [key, t] : entries_) release(t);
}

// Deleting the old names could hit unrelated textures in a new context, so they are just dropped.
void TextCache::forget() {
    entries_.clear();
    bytes_ = 0;
}

// Leaves an empty entry in the map; evict erases it afterwards.
void TextCache::release(TextTexture& t) {
    if (t.texture) glDeleteTextures(1, &t.texture);
    bytes_ -= std::size_t(t.width) * t.height;
    t = {};
}

const TextTexture& TextCache::get(const TextKey& key, std::uint64_t frame) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        if (maxTextureSize_ == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
        TextTexture t;
        // Blank text never reaches the callback, and its empty entry is cached all the same.
        raster_.rasterize(key.text, key.pixelSize, key.wrapWidth, key.align, [&](const CoverageView& view) {
            // A block taller or wider than the GPU allows is cut, not refused.
            t.width = std::min(view.width, int(maxTextureSize_));
            t.height = std::min(view.height, int(maxTextureSize_));
            glGenTextures(1, &t.texture);
            glBindTexture(GL_TEXTURE_2D, t.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, view.pitch);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width, t.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                         view.pixels);
            // Unpack state outlives this upload and would skew later ones.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            bytes_ += std::size_t(t.width) * t.height;
        });
        ++rasterized_;
        it = entries_.emplace(key, t).first;
    }
    it->second.lastUsed = frame;
    return it->second;
}

void TextCache::evict(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Added rather than subtracted, as frame - kKeepFrames would wrap in early frames. An
        // entry last used in frame 100 goes at 221.
        if (it->second.lastUsed + kKeepFrames < frame) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    if (bytes_ <= kMaxBytes) return;
    // Erasing from an unordered_map leaves iterators to other entries valid.
    std::vector<decltype(entries_)::iterator> byAge;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) byAge.push_back(it);
    std::sort(byAge.begin(), byAge.end(),
              [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : byAge) {
        // What this frame draws stays, even over the budget.
        if (bytes_ <= kMaxBytes || it->second.lastUsed >= frame) break;
        release(it->second);
        entries_.erase(it);
    }
}

}  // namespace hh::render::gl
