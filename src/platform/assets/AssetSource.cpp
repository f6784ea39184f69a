/*
 * Checks an asset path part by part without touching any file: "a/b.json" passes, while "a//b",
 * "a/" and "../b" each fail on an empty or dotted part.
 */
#include "platform/assets/AssetSource.h"

namespace hh::assets {

bool isPlainAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace hh::assets
