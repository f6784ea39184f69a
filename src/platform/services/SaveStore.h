// Saved documents: one small key-value document per root name, each kept as
// one JSON file in the application's private data folder.
//
// File format. The root "progress" is the file FOLDER/progress, UTF-8 JSON
// holding one flat object:
//
//   {
//     "Sensitivity": 0.45,
//     "Level": 2,
//     "PlayerName": "Ann",
//     "Muted": false
//   }
//
//   - Entries keep the order in which their keys were first written.
//   - int    a JSON integer: -12, 0, 7
//   - float  a JSON number with a fraction or an exponent: the shortest text
//            that reads back as the same float, with ".0" added to a whole
//            number (0.45, 3.0, 1e-07); never NaN or an infinity
//   - string a JSON string, UTF-8, control characters escaped
//   - bool   true or false
//   - Numbers are written and read without regard to the device's locale.
//   Later versions must keep reading this. A file that is not such an object
//   (bad JSON, bad UTF-8, nested objects or arrays, null, a key given twice)
//   or is larger than kMaxDocumentBytes is unreadable: it is set aside and
//   the root starts empty, so a crash or a bad edit costs no progress
//   silently and blocks no later save.
//
// Set-aside copies. A document set aside is renamed to ROOT.bad; earlier
// copies are kept, so later ones go to ROOT.bad.1 .. ROOT.bad.4. With all
// five taken, the newest one (ROOT.bad.4) is replaced: the first copies are
// the ones most likely to hold what was lost. keepCopy() puts a copy there
// for a caller that found a document it could read only in part.
//
// Reads return text: an int in decimal, a float as it is stored ("3.0"),
// a string as it is, a bool as "true" or "false".
//
// Every commit rewrites the whole file durably (see DurableFile.h). A root
// name must be a plain file name: not empty, at most 255 bytes of UTF-8, no
// '/', '\\', NUL or other control character, no "..", and not ending in
// ".tmp", ".bad" or ".bad." and digits (the store's own side files).
//
// Errors never reach the caller as exceptions: an operation that fails
// returns false (or nullopt) and leaves a message in lastError(), naming the
// root and, for an unreadable file, the line and column. The game may ignore
// both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/DurableFile.h"

namespace hh {

enum class SaveValueType { Int, Float, String, Bool };

/// The largest document the store reads. A save holds a few hundred bytes;
/// a file thousands of times that is not one of ours.
inline constexpr std::size_t kMaxDocumentBytes = 1 << 20;
/// How many set-aside copies of one root are kept.
inline constexpr int kKeptCopies = 5;

class SaveStore {
  public:
    /// Documents live directly in `folder` (which should exist: see
    /// DataFolder.h). Stray ".tmp" files of interrupted writes are removed.
    explicit SaveStore(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }

    /// True when the root's file is on disk (it may still turn out
    /// unreadable when it is first used).
    bool exists(std::string_view root);

    /// Whether the document holds `key` (loading it on first use).
    bool has(std::string_view root, std::string_view key);

    /// The value's text, or nullopt when the key is missing or the root
    /// unusable.
    std::optional<std::string> read(std::string_view root, std::string_view key);
    std::optional<SaveValueType> typeOf(std::string_view root, std::string_view key);
    /// The keys in document order.
    std::vector<std::string> keys(std::string_view root);

    /// Typed writes change the document in memory; commit() writes it. A key
    /// must be non-empty UTF-8, a string value UTF-8, a float finite.
    bool setInt(std::string_view root, std::string_view key, std::int64_t value);
    bool setFloat(std::string_view root, std::string_view key, float value);
    bool setString(std::string_view root, std::string_view key, std::string_view value);
    bool setBool(std::string_view root, std::string_view key, bool value);

    /// Writes the whole document. On failure the file keeps its previous
    /// content; the values in memory stay as written. A document the file
    /// already holds, byte for byte, is not written again.
    bool commit(std::string_view root);

    /// Copies the root's file as it is on disk to the next set-aside name
    /// (see above), durably, and leaves the file in place. Returns the copy's
    /// file name, or nullopt when there is no file or the copy failed.
    std::optional<std::string> keepCopy(std::string_view root);

    /// What went wrong in the most recent operation ("" when nothing did);
    /// cleared when an operation starts.
    const std::string& lastError() const { return lastError_; }

    /// Test hook: the next commit fails at this step, as if the system had
    /// reported an I/O error there.
    void failNextCommit(WriteFault fault) { nextFault_ = fault; }

    /// The root-name rule above; `why` says what is wrong.
    static bool isPlainFileName(std::string_view name, std::string* why = nullptr);

  private:
    struct Entry {
        std::string key;
        SaveValueType type;
        std::string text;
    };
    struct Document {
        std::vector<Entry> entries;
        // The bytes the file held when last read or written, if it held
        // this document's own layout: a commit of the same bytes, over a
        // file of their size, has nothing to write (a durable write waits
        // for the disk, and the menu commits at every start).
        std::string onDisk;
        const Entry* find(std::string_view key) const;
    };

    Document* document(std::string_view root);
    bool load(const std::string& root, Document& doc);
    bool setAside(const std::string& root, const std::string& why);
    std::string nextCopyName(const std::string& root) const;
    bool set(std::string_view root, std::string_view key, SaveValueType type, std::string text);
    bool fail(std::string message);

    std::filesystem::path folder_;
    std::map<std::string, Document, std::less<>> documents_;
    std::string lastError_;
    WriteFault nextFault_ = WriteFault::None;
};

}  // namespace hh
