#include "platform/assets/FolderAssets.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace hh::assets {

FolderAssets::FolderAssets(const std::vector<std::filesystem::path>& roots) {
    for (const auto& root : roots) mounts_.push_back({"", root});
}

std::filesystem::path FolderAssets::find(std::string_view path) const {
    if (!isPlainAssetPath(path)) return {};
    for (const Mount& m : mounts_) {
        if (path.substr(0, m.prefix.size()) != m.prefix || path.size() == m.prefix.size()) continue;
        std::filesystem::path file = m.folder / std::string(path.substr(m.prefix.size()));
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

std::optional<std::string> FolderAssets::read(std::string_view path, std::string& error) const {
    if (!isPlainAssetPath(path)) {
        error = "\"" + std::string(path) + "\" is not a plain asset path";
        return std::nullopt;
    }
    std::filesystem::path file = find(path);
    if (file.empty()) {
        error = std::string(path) + ": not found in " + where();
        return std::nullopt;
    }
    std::string bytes;
    if (!readFileBytes(file, bytes, error)) return std::nullopt;
    return bytes;
}

std::string FolderAssets::describe(std::string_view path) const {
    std::filesystem::path file = find(path);
    return file.empty() ? std::string(path) : file.string();
}

std::string FolderAssets::where() const {
    std::string out;
    for (const Mount& m : mounts_)
        out += (out.empty() ? "" : ", ") + (m.prefix.empty() ? "" : m.prefix + " in ") + m.folder.string();
    return out.empty() ? "no asset folder" : out;
}

bool readFileBytes(const std::filesystem::path& file, std::string& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened: " + std::strerror(errno);
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = file.string() + ": cannot be read";
        return false;
    }
    return true;
}

}  // namespace hh::assets
