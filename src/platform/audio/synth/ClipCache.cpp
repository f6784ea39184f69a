#include "platform/audio/synth/ClipCache.h"

#include <algorithm>
#include <system_error>

#include "platform/audio/synth/Recipe.h"
#include "platform/audio/synth/Render.h"

namespace hh::audio {

namespace {
constexpr std::string_view kExtension = ".json";
}

bool isSafeResourcePath(std::string_view path) {
    if (path.empty() || path.size() > 512) return false;
    size_t partStart = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (i == partStart || path[partStart] == '.') return false;
            partStart = i + 1;
            continue;
        }
        char c = path[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::vector<std::string> listRecipes(const std::filesystem::path& root) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != kExtension) continue;
        std::string rel = std::filesystem::relative(it->path(), root).generic_string();
        rel.resize(rel.size() - kExtension.size());
        out.push_back(std::move(rel));
    }
    std::sort(out.begin(), out.end());
    return out;
}

ClipCache::ClipCache(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

std::filesystem::path ClipCache::find(std::string_view resourcePath) const {
    if (!isSafeResourcePath(resourcePath)) return {};
    for (const auto& root : roots_) {
        std::filesystem::path p = root / (std::string(resourcePath) + std::string(kExtension));
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

bool ClipCache::hasRecipe(std::string_view resourcePath) const {
    return clips_.count(resourcePath) || !find(resourcePath).empty();
}

std::shared_ptr<const Clip> ClipCache::get(std::string_view resourcePath) {
    if (auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
    std::string name(resourcePath);
    if (!isSafeResourcePath(resourcePath)) {
        throw RecipeError(name, "", "not a valid sound resource path");
    }
    std::filesystem::path file = find(resourcePath);
    if (file.empty()) {
        std::string where;
        for (const auto& root : roots_) where += (where.empty() ? "" : ", ") + root.generic_string();
        throw RecipeError(name, "", "no recipe " + name + std::string(kExtension) + " in " + where);
    }
    auto clip = std::make_shared<const Clip>(renderRecipe(loadRecipe(file), name));
    clips_.emplace(std::move(name), clip);
    return clip;
}

}  // namespace hh::audio
