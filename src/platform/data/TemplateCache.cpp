#include "platform/data/TemplateCache.h"

#include "platform/core/Engine.h"
#include "platform/data/SceneLoader.h"

namespace hh {

namespace {

bool plainResourcePath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos ||
        p.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        std::string_view part = p.substr(start, slash == std::string_view::npos ? p.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

bool TemplateCache::resourceExists(std::string_view path) const {
    if (!plainResourcePath(path)) return false;
    std::string p(path);
    return !engine_.findAsset("resources/" + p + ".json").empty() ||
           !engine_.findAsset("sounds/" + p + ".json").empty();
}

const ObjectDesc* TemplateCache::get(std::string_view path, std::string& error) {
    auto it = cache_.find(path);
    if (it != cache_.end()) {
        if (it->second.loading) {
            error = "template \"" + std::string(path) + "\" includes itself";
            return nullptr;
        }
        if (!it->second.desc) error = it->second.error;
        return it->second.desc.get();
    }
    Entry& e = cache_[std::string(path)];
    std::string file;
    if (plainResourcePath(path))
        file = engine_.findAsset("resources/" + std::string(path) + ".json").string();
    std::string text;
    if (file.empty()) {
        e.error = "no template \"" + std::string(path) + "\"";
    } else if (!readTextFile(file, text)) {
        e.error = file + ": cannot be read";
    } else {
        e.loading = true;
        e.desc = SceneLoader::parseTemplateText(*this, text, file, e.error);
        cache_[std::string(path)].loading = false;
    }
    Entry& done = cache_[std::string(path)];
    if (!done.desc) error = done.error;
    return done.desc.get();
}

GameObject* TemplateCache::instantiate(Scene& scene, std::string_view path, Transform* parent, const Placement* at,
                                       std::string& error) {
    const ObjectDesc* desc = get(path, error);
    if (!desc) return nullptr;
    return SceneLoader::buildTree(scene, *desc, parent, at);
}

}  // namespace hh
