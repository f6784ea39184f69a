/*
 * Writes and reads single-file asset archives. writePack() lays out the index and then the
 * contents in one sorted order, and collectFolder() can gather its input from disk.
 * PackedAssets::open() reads that index back through IndexReader, checks it against the file's
 * size and keeps it in a sorted map. Lookups and listings then use the map alone, while read()
 * seeks in the stream that open() left open and compares the CRC stored by the writer. A change to
 * the index layout has to be made in both writePack() and open().
 */
#include "platform/assets/PackedAssets.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/assets/FolderAssets.h"

namespace hh::assets {

namespace {

// Spelled out as characters so that there is no terminating NUL: sizeof is exactly the 8 bytes
// that are written and compared.
constexpr char kMagic[8] = {'H', 'H', 'P', 'A', 'C', 'K', '\x01', '\n'};
// Far above what the game ships; a count or a path longer than this is a
// damaged index, not a reason to allocate.
constexpr std::uint32_t kMaxAssets = 1u << 20;
constexpr std::uint32_t kMaxPath = 1024;

// Built on the first call and then shared. An entry is its index pushed through eight single-bit
// steps, so crc32() can take a byte at a time. Entry 128, for example, shifts down to 1 in seven
// steps, and the eighth turns it into 0xEDB88320.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Shifting fixes the byte order whatever the host's own is: 0x01020304 goes out as 04 03 02 01.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads the index from the stream, keeping count of the byte it is at.
class IndexReader {
  public:
    IndexReader(std::ifstream& in, std::string name) : in_(in), name_(std::move(name)) {}

    // A short read counts as a failure and leaves at_ where it was, so fault() names the byte
    // where the incomplete item begins.
    bool bytes(char* out, std::size_t n) {
        in_.read(out, static_cast<std::streamsize>(n));
        if (static_cast<std::size_t>(in_.gcount()) != n) return false;
        at_ += n;
        return true;
    }
    template <class T>
    bool number(T& v) {
        unsigned char b[sizeof(T)];
        if (!bytes(reinterpret_cast<char*>(b), sizeof b)) return false;
        v = 0;
        // The bytes are unsigned, so values above 127 do not spread a sign bit, and the cast to T
        // comes before the shift because a 64-bit number needs shifts of up to 56.
        for (std::size_t i = 0; i < sizeof b; ++i) v |= static_cast<T>(b[i]) << (8 * i);
        return true;
    }
    std::string fault(const std::string& what) const {
        return name_ + ": at byte " + std::to_string(at_) + ": " + what;
    }
    std::uint64_t at() const { return at_; }

  private:
    std::ifstream& in_;
    std::string name_;
    std::uint64_t at_ = 0;
};

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
    const auto& t = crcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    // Going through unsigned char keeps the table index within 0..255. With no bytes at all the
    // two inversions cancel and the result is 0.
    for (unsigned char b : bytes) c = t[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::unique_ptr<PackedAssets> PackedAssets::open(const std::filesystem::path& file, std::string& error) {
    // The constructor is private, which rules out make_unique. An early return below destroys the
    // partly filled pack and closes its stream.
    std::unique_ptr<PackedAssets> pack(new PackedAssets(file));
    const std::string name = file.string();
    std::error_code ec;
    const std::uint64_t fileSize = std::filesystem::file_size(file, ec);
    pack->in_.open(file, std::ios::binary);
    if (ec || !pack->in_) {
        error = name + ": cannot be opened as an asset archive";
        return nullptr;
    }
    IndexReader r(pack->in_, name);
    char magic[sizeof kMagic];
    if (!r.bytes(magic, sizeof magic) || !std::equal(magic, magic + sizeof magic, kMagic)) {
        error = name + ": not an asset archive of this game (or of another version)";
        return nullptr;
    }
    std::uint32_t count = 0;
    if (!r.number(count)) return error = r.fault("the index ends early"), nullptr;
    if (count > kMaxAssets)
        return error = r.fault("an index of " + std::to_string(count) + " assets"), nullptr;
    std::vector<std::pair<std::string, Entry>> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t n = 0;
        if (!r.number(n)) return error = r.fault("the index ends early"), nullptr;
        // Tested before the string is made, so a damaged length cannot ask for a huge allocation.
        if (n == 0 || n > kMaxPath)
            return error = r.fault("a path of " + std::to_string(n) + " bytes"), nullptr;
        std::string path(n, '\0');
        Entry e;
        if (!r.bytes(path.data(), n) || !r.number(e.offset) || !r.number(e.size) || !r.number(e.crc))
            return error = r.fault("the index ends early"), nullptr;
        if (!isPlainAssetPath(path))
            return error = r.fault("\"" + path + "\" is not a plain asset path"), nullptr;
        // Subtracting avoids the overflow that offset + size could have. In a file of 100 bytes,
        // offset 90 with size 20 is refused because 20 > 10; the first test keeps the subtraction
        // from going below zero.
        if (e.offset > fileSize || e.size > fileSize - e.offset)
            return error = r.fault("\"" + path + "\" lies past the end of the file"), nullptr;
        entries.emplace_back(std::move(path), e);
    }
    // Needs a second pass: where the index ends is known only once its last entry has been read,
    // and r.at() is now the first byte after it.
    for (auto& [path, e] : entries) {
        if (e.offset < r.at()) return error = name + ": \"" + path + "\" overlaps the index", nullptr;
        if (!pack->index_.emplace(path, e).second) return error = name + ": \"" + path + "\" twice", nullptr;
    }
    return pack;
}

std::optional<std::string> PackedAssets::read(std::string_view path, std::string& error) const {
    auto it = index_.find(path);
    if (it == index_.end()) {
        error = std::string(path) + ": not in " + file_.string();
        return std::nullopt;
    }
    const Entry& e = it->second;
    std::string bytes(e.size, '\0');
    // An earlier read that came up short leaves its failure bits set, and seeking would fail while
    // they are. The stream and its position are shared by all reads of this pack, even though
    // read() is const.
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(e.offset));
    in_.read(bytes.data(), static_cast<std::streamsize>(e.size));
    if (static_cast<std::uint64_t>(in_.gcount()) != e.size) {
        error = describe(path) + ": cannot be read from the archive";
        return std::nullopt;
    }
    if (crc32(bytes) != e.crc) {
        error = describe(path) + ": damaged (its CRC does not match the archive's index)";
        return std::nullopt;
    }
    return bytes;
}

std::string PackedAssets::describe(std::string_view path) const {
    return file_.string() + ":" + std::string(path);
}

std::vector<std::string> PackedAssets::list(std::string_view folder) const {
    std::vector<std::string> out;
    // The map is sorted, so paths with a common start lie side by side: the walk begins at the
    // first possible match and stops at the first path that differs. An empty `folder` lists
    // everything.
    for (auto it = index_.lower_bound(folder);
         it != index_.end() && it->first.compare(0, folder.size(), folder) == 0; ++it)
        out.push_back(it->first);
    return out;
}

std::vector<std::string> PackedAssets::paths() const {
    std::vector<std::string> out;
    for (auto& [p, e] : index_) out.push_back(p);
    return out;
}

bool writePack(const std::filesystem::path& file, std::vector<PackInput> assets, std::string& error) {
    // Sorts this function's own copy of the list. Equal paths end up next to each other, which is
    // what lets the loop below find repeats by comparing neighbours.
    std::sort(assets.begin(), assets.end(), [](auto& a, auto& b) { return a.path < b.path; });
    for (std::size_t i = 0; i < assets.size(); ++i) {
        if (!isPlainAssetPath(assets[i].path) || assets[i].path.size() > kMaxPath) {
            error = "\"" + assets[i].path + "\" is not a plain asset path";
            return false;
        }
        if (i > 0 && assets[i].path == assets[i - 1].path) {
            error = "\"" + assets[i].path + "\" is given twice";
            return false;
        }
    }
    // Offsets count from the start of the file, so the index's size must be known before its first
    // entry is written. One asset named "a.txt" makes 12 + (4 + 5 + 8 + 8 + 4) = 41 bytes, and its
    // contents start at offset 41.
    std::uint64_t indexSize = sizeof kMagic + 4;
    for (auto& a : assets) indexSize += 4 + a.path.size() + 8 + 8 + 4;
    std::string index(kMagic, sizeof kMagic);
    putU32(index, static_cast<std::uint32_t>(assets.size()));
    std::uint64_t offset = indexSize;
    for (auto& a : assets) {
        putU32(index, static_cast<std::uint32_t>(a.path.size()));
        index += a.path;
        putU64(index, offset);
        putU64(index, a.bytes.size());
        putU32(index, crc32(a.bytes));
        offset += a.bytes.size();
    }
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(index.data(), static_cast<std::streamsize>(index.size()));
        // Must follow the same order as the index loop, since the offsets there were added up in
        // that order with no gaps.
        for (auto& a : assets) out.write(a.bytes.data(), static_cast<std::streamsize>(a.bytes.size()));
        // Closing flushes what is still buffered, so the test after it also catches a write that
        // fails only at that point.
        out.close();
        if (!out) {
            error = tmp.string() + ": cannot be written";
            std::filesystem::remove(tmp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = file.string() + ": cannot be written: " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

// `prefix` is joined as it stands, so it needs its own trailing '/'. Paths are not checked here;
// writePack() does that.
bool collectFolder(const std::filesystem::path& folder, const std::string& prefix,
                   std::vector<PackInput>& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = folder.string() + ": not a folder";
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    if (ec) {
        error = folder.string() + ": cannot be listed: " + ec.message();
        return false;
    }
    // Directory iteration has no fixed order; sorting gives the same list for the same tree.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        PackInput in;
        in.path = prefix + std::filesystem::relative(f, folder).generic_string();
        if (!readFileBytes(f, in.bytes, error)) return false;
        out.push_back(std::move(in));
    }
    return true;
}

}  // namespace hh::assets
