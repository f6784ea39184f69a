#include "platform/audio/synth/ClipCache.h"

#include <algorithm>
#include <system_error>

#include "platform/assets/FolderAssets.h"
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

ClipCache::ClipCache(std::vector<std::filesystem::path> roots)
    : owned_(std::make_shared<assets::FolderAssets>(roots)), folder_("") {
    source_ = [owned = owned_.get()]() -> const assets::AssetSource& { return *owned; };
}

ClipCache::ClipCache(std::function<const assets::AssetSource&()> source, std::string folder)
    : source_(std::move(source)), folder_(std::move(folder)) {}

std::string ClipCache::assetOf(std::string_view resourcePath) const {
    if (!isSafeResourcePath(resourcePath)) return {};
    return folder_ + std::string(resourcePath) + std::string(kExtension);
}

bool ClipCache::hasRecipe(std::string_view resourcePath) const {
    if (clips_.count(resourcePath)) return true;
    std::string asset = assetOf(resourcePath);
    return !asset.empty() && source_().exists(asset);
}

std::shared_ptr<const Clip> ClipCache::get(std::string_view resourcePath) {
    if (auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
    std::string name(resourcePath);
    std::string asset = assetOf(resourcePath);
    if (asset.empty()) {
        throw RecipeError(name, "", "not a valid sound resource path");
    }
    const assets::AssetSource& source = source_();
    if (!source.exists(asset)) {
        throw RecipeError(name, "", "no recipe " + name + std::string(kExtension) + " in " + source.where());
    }
    std::string error;
    std::optional<std::string> text = source.read(asset, error);
    if (!text) throw RecipeError(name, "", error);
    auto clip =
        std::make_shared<const Clip>(renderRecipe(parseRecipeText(*text, source.describe(asset)), name));
    clips_.emplace(std::move(name), clip);
    return clip;
}

}  // namespace hh::audio
