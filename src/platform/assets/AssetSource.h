// Where the game's assets are read from: scenes, templates, sound recipes,
// message texts and the font.
//
// An asset is named by a relative path with '/' between its parts
// ("scenes/main.json", "fonts/wqy-microhei.ttc"); every read goes through
// one source, so the same game runs from plain folders or a packed archive
// on desktop and from the package's own assets on Android, where files
// inside the package cannot be opened with the C library. Sources are used
// from the main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh::assets {

class AssetSource {
  public:
    virtual ~AssetSource() = default;
    // The whole asset, or nullopt with `error` naming it and saying why (not
    // there, unreadable, damaged).
    virtual std::optional<std::string> read(std::string_view path, std::string& error) const = 0;
    // Whether the asset is there (nothing is read).
    virtual bool exists(std::string_view path) const = 0;
    // The asset as error messages name it: the file it comes from
    // ("assets/scenes/main.json", "game.pak:scenes/main.json"), or the path
    // itself when no source has it.
    virtual std::string describe(std::string_view path) const = 0;
    // The source as a whole, for "not found in ..." messages.
    virtual std::string where() const = 0;
    // Every asset whose path starts with `folder` ("sounds/"), sorted, each
    // once; a source that cannot list (a phone's package) gives none. For
    // work that may be done ahead (the sounds a game can play), never for
    // what must be found.
    virtual std::vector<std::string> list(std::string_view /*folder*/) const { return {}; }
};

// A source with nothing in it.
class NoAssets : public AssetSource {
  public:
    std::optional<std::string> read(std::string_view path, std::string& error) const override {
        error = std::string(path) + ": there are no assets to read it from";
        return std::nullopt;
    }
    bool exists(std::string_view) const override { return false; }
    std::string describe(std::string_view path) const override { return std::string(path); }
    std::string where() const override { return "no asset source"; }
};

// True for a plain asset path: parts separated by '/', none empty, "." or
// "..", no backslash, no NUL, not absolute. Paths come from data files, so
// anything else is refused before any source looks at it.
bool isPlainAssetPath(std::string_view path);

}  // namespace hh::assets
