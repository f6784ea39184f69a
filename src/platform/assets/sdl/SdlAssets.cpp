/*
 * Reads assets through SDL, opening the file afresh for each call and keeping nothing but the base
 * prefix. Paths must pass the plain check before they are joined to the base. Listing is left to
 * the base class, which returns an empty list.
 */
#include "platform/assets/sdl/SdlAssets.h"

#include <SDL.h>

namespace hh::assets {

namespace {

class SdlAssets : public AssetSource {
  public:
    explicit SdlAssets(std::string base) : base_(std::move(base)) {}

    std::optional<std::string> read(std::string_view path, std::string& error) const override {
        if (!isPlainAssetPath(path)) {
            error = "\"" + std::string(path) + "\" is not a plain asset path";
            return std::nullopt;
        }
        SDL_RWops* rw = SDL_RWFromFile(file(path).c_str(), "rb");
        if (!rw) {
            error = describe(path) + ": cannot be opened: " + SDL_GetError();
            return std::nullopt;
        }
        std::string bytes;
        // The size is known for files and packaged assets alike; reading on
        // to the end also serves a stream that cannot say.
        Sint64 size = SDL_RWsize(rw);
        if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
        char chunk[64 * 1024];
        // SDL_RWread gives 0 both at the end and on an error, so the loop cannot tell them apart;
        // the size comparison below does.
        for (std::size_t n; (n = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0;) bytes.append(chunk, n);
        SDL_RWclose(rw);
        // A negative size means the stream could not tell its length, and then whatever was read
        // is accepted.
        if (size >= 0 && bytes.size() != static_cast<std::size_t>(size)) {
            error = describe(path) + ": cannot be read whole (" + std::to_string(bytes.size()) + " of " +
                    std::to_string(size) + " bytes)";
            return std::nullopt;
        }
        return bytes;
    }

    bool exists(std::string_view path) const override {
        if (!isPlainAssetPath(path)) return false;
        // Opening is the test itself, so a file that is present but cannot be opened counts as
        // absent.
        SDL_RWops* rw = SDL_RWFromFile(file(path).c_str(), "rb");
        if (!rw) return false;
        SDL_RWclose(rw);
        return true;
    }

    std::string describe(std::string_view path) const override {
        // "assets/" is a label for messages only; file() opens the path without it.
        return base_.empty() ? "assets/" + std::string(path) : file(path);
    }
    std::string where() const override { return base_.empty() ? "the package's assets" : base_; }

  private:
    std::string file(std::string_view path) const { return base_ + std::string(path); }

    std::string base_;
};

}  // namespace

std::unique_ptr<AssetSource> createSdlAssets(std::string base) {
    return std::make_unique<SdlAssets>(std::move(base));
}

}  // namespace hh::assets
