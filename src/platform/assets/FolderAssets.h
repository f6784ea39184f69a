// Assets as plain files in folders: the desktop's way, and the tests'.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/assets/AssetSource.h"

namespace hh::assets {

class FolderAssets : public AssetSource {
  public:
    // A folder that holds the assets whose paths start with `prefix` (a
    // path's first parts with a trailing '/', or "" for every path), under
    // the rest of their path: {"fonts/", "/usr/share/fonts/truetype/wqy"}
    // holds "fonts/wqy-microhei.ttc".
    struct Mount {
        std::string prefix;
        std::filesystem::path folder;
    };

    // Searched in order; the first mount with the file has it.
    explicit FolderAssets(std::vector<Mount> mounts) : mounts_(std::move(mounts)) {}
    // Folders that each hold every kind of asset (a test's fixtures before
    // assets/).
    explicit FolderAssets(const std::vector<std::filesystem::path>& roots);

    std::optional<std::string> read(std::string_view path, std::string& error) const override;
    bool exists(std::string_view path) const override { return !find(path).empty(); }
    std::string describe(std::string_view path) const override;
    std::string where() const override;
    std::vector<std::string> list(std::string_view folder) const override;

    // The file that holds `path`, or empty.
    std::filesystem::path find(std::string_view path) const;

  private:
    std::vector<Mount> mounts_;
};

// Reads a whole file; false with `error` naming it when it cannot be read.
bool readFileBytes(const std::filesystem::path& file, std::string& out, std::string& error);

}  // namespace hh::assets
