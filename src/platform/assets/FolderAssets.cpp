/*
 * Maps asset paths onto files in a list of folders tried in order. find() does the lookup for
 * read(), exists() and describe(): it strips a mount's prefix and tests for a regular file in that
 * mount's folder, so an earlier mount hides the same path in a later one. list() walks the folders
 * itself and merges what they hold. No result is cached, so a file added on disk is seen by the
 * next call.
 */
#include "platform/assets/FolderAssets.h"

#include <algorithm>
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
    // find() makes this check too, but answers a refused path with the same empty result as an
    // absent file; testing here gives the refusal its own message.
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

std::vector<std::string> FolderAssets::list(std::string_view folder) const {
    std::vector<std::string> out;
    for (const Mount& m : mounts_) {
        // The mount's part of the folder: all of it when the mount holds the
        // folder, or the mount's whole tree when the folder holds the mount.
        std::string under;
        // With prefix "fonts/", the folder "fonts/cjk/" leaves "cjk/" to walk; the folder ""
        // leaves nothing, so the mount's whole tree is walked.
        if (folder.substr(0, m.prefix.size()) == m.prefix)
            under = std::string(folder.substr(m.prefix.size()));
        else if (std::string_view(m.prefix).substr(0, folder.size()) != folder)
            continue;
        std::error_code ec;
        const std::filesystem::path top = m.folder / under;
        // A mount whose folder is absent sets `ec` here, so the loop ends at once and the mount
        // adds nothing.
        for (auto it = std::filesystem::recursive_directory_iterator(top, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::string path =
                m.prefix + std::filesystem::relative(it->path(), m.folder, ec).generic_string();
            if (!ec && isPlainAssetPath(path) && path.substr(0, folder.size()) == folder) out.push_back(path);
        }
    }
    std::sort(out.begin(), out.end());
    // Two mounts may hold the same path. unique() drops only neighbouring repeats, so it depends
    // on the sort before it.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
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
