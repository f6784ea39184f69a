// Assets packed into one archive file, so the game can run from a single
// file (desktop), as it runs from its package's assets on a phone.
//
// The format, little-endian:
//
//   "HHPACK\x01\n"                         8 bytes: the format and its version
//   u32 count                              the number of assets
//   count x { u32 n, n bytes of path,      the index, sorted by path
//             u64 offset, u64 size,        where its bytes are in the file
//             u32 crc32 }                  and their CRC-32 (as zlib's)
//   the assets' bytes
//
// Opening reads and checks the index only; each read checks its asset's
// CRC, so a damaged archive names the asset that is damaged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "platform/assets/AssetSource.h"

namespace hh::assets {

class PackedAssets : public AssetSource {
  public:
    // Null with `error` naming the file and the byte where it is wrong when
    // the file is missing, not an archive, or its index is damaged.
    static std::unique_ptr<PackedAssets> open(const std::filesystem::path& file, std::string& error);

    std::optional<std::string> read(std::string_view path, std::string& error) const override;
    bool exists(std::string_view path) const override { return index_.count(path) != 0; }
    std::string describe(std::string_view path) const override;
    std::string where() const override { return file_.string(); }
    std::vector<std::string> list(std::string_view folder) const override;

    // Every asset's path, sorted.
    std::vector<std::string> paths() const;

  private:
    struct Entry {
        std::uint64_t offset = 0, size = 0;
        std::uint32_t crc = 0;
    };
    explicit PackedAssets(std::filesystem::path file) : file_(std::move(file)) {}

    std::filesystem::path file_;
    mutable std::ifstream in_;
    std::map<std::string, Entry, std::less<>> index_;
};

struct PackInput {
    std::string path;   // the asset's path in the archive
    std::string bytes;  // its contents
};

// Writes the archive (to a temporary file beside it, renamed over it when
// whole). False with `error` set for a path that is not plain, a path given
// twice, or a write that fails.
bool writePack(const std::filesystem::path& file, std::vector<PackInput> assets, std::string& error);

// Every file below `folder` as an input named `prefix` + its relative path,
// appended to `out`. False with `error` set when a file cannot be read.
bool collectFolder(const std::filesystem::path& folder, const std::string& prefix,
                   std::vector<PackInput>& out, std::string& error);

// CRC-32 of `bytes` (the polynomial of zlib and PNG).
std::uint32_t crc32(std::string_view bytes);

}  // namespace hh::assets
