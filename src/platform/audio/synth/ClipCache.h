// Clips by resource path, each synthesised once from its recipe.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetSource.h"
#include "platform/audio/synth/Clip.h"

namespace hh::audio {

// True for a plain relative resource path such as "Sound/doorClose": parts
// separated by '/', each made of letters, digits, '_', '-' and '.', none empty
// or starting with '.' (so no "..", no absolute path, no backslash). Paths
// come from scene data, so anything else is refused before touching the disk.
bool isSafeResourcePath(std::string_view path);

// Resource paths of every recipe below `root` ("Sound/doorClose" for
// root/Sound/doorClose.json), sorted.
std::vector<std::string> listRecipes(const std::filesystem::path& root);

// Not thread-safe: the engine loads clips from its main loop.
class ClipCache {
  public:
    // Recipe folders searched in order, e.g. a test's fixture folder before
    // assets/sounds.
    explicit ClipCache(std::vector<std::filesystem::path> roots);
    // Recipes read as the assets `folder` + path + ".json" ("sounds/" for
    // the game's) from whatever `source` returns when asked, so a source
    // changed later is followed.
    ClipCache(std::function<const assets::AssetSource&()> source, std::string folder);

    // The clip for `resourcePath`, made on first use and shared afterwards.
    // Throws RecipeError for an unsafe path, a path without a recipe in any
    // folder, or a recipe that does not validate.
    std::shared_ptr<const Clip> get(std::string_view resourcePath);

    // Whether a recipe exists for the path (nothing is rendered).
    bool hasRecipe(std::string_view resourcePath) const;
    size_t size() const { return clips_.size(); }
    // Drops every clip (on low memory); voices that still hold one keep it alive.
    void clear() { clips_.clear(); }

  private:
    // The asset of a recipe, or empty for an unsafe path.
    std::string assetOf(std::string_view resourcePath) const;

    std::shared_ptr<assets::AssetSource> owned_;  // the folders of the first constructor
    std::function<const assets::AssetSource&()> source_;
    std::string folder_;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
};

}  // namespace hh::audio
