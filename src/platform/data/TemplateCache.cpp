/*
 * Loads a template the first time its path is asked for and answers later requests from a map,
 * failures included. Both building and checking go through get, which hands this same cache to the
 * parser, so a template that stands for another can re-enter get while the outer parse is still
 * running. The loading flag on an entry marks such a running parse.
 */
#include "platform/data/TemplateCache.h"

#include "platform/core/Engine.h"
#include "platform/data/SceneLoader.h"

namespace hh {

// Looks only for the file and parses nothing, so true does not promise that get will succeed.
bool TemplateCache::resourceExists(std::string_view path) const {
    if (!assets::isPlainAssetPath(path)) return false;
    std::string p(path);
    const assets::AssetSource& a = engine_.assets();
    return a.exists("resources/" + p + ".json") || a.exists("sounds/" + p + ".json");
}

const ObjectDesc* TemplateCache::get(std::string_view path, std::string& error) {
    auto it = cache_.find(path);
    if (it != cache_.end()) {
        // Reached from inside the parse of the same path: A includes B, B includes A, and the
        // second request for A lands here.
        if (it->second.loading) {
            error = "template \"" + std::string(path) + "\" includes itself";
            return nullptr;
        }
        // A failed load is kept as well, so later requests repeat its error without reading the
        // file again.
        if (!it->second.desc) error = it->second.error;
        return it->second.desc.get();
    }
    // The entry must exist before the parse so that a nested request can find it. Map references
    // survive the insertions that nested templates make, so e stays valid.
    Entry& e = cache_[std::string(path)];
    const assets::AssetSource& a = engine_.assets();
    const std::string asset = "resources/" + std::string(path) + ".json";
    std::optional<std::string> text;
    if (!assets::isPlainAssetPath(path) || !a.exists(asset)) {
        e.error = "no template \"" + std::string(path) + "\"";
    } else if (!(text = a.read(asset, e.error))) {
    } else {
        e.loading = true;
        e.desc = SceneLoader::parseTemplateText(*this, *text, a.describe(asset), e.error);
        cache_[std::string(path)].loading = false;
    }
    Entry& done = cache_[std::string(path)];
    if (!done.desc) error = done.error;
    return done.desc.get();
}

GameObject* TemplateCache::instantiate(Scene& scene, std::string_view path, Transform* parent,
                                       const Placement* at, std::string& error) {
    const ObjectDesc* desc = get(path, error);
    if (!desc) return nullptr;
    return SceneLoader::buildTree(scene, *desc, parent, at);
}

}  // namespace hh
