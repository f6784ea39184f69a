/*
 * Keeps flat key-value documents in memory and writes each back as one JSON file. Reads, typed
 * writes and commit() go through document(), which checks the root name and loads the file on
 * first use, so later calls share the same in-memory Document. Values are held as text with a type
 * tag, which commit() turns back into JSON. Operations clear lastError_ before doing anything
 * else, because fail() appends to it. A file that cannot be parsed is moved away by setAside()
 * before its root starts empty.
 */
#include "platform/services/SaveStore.h"

#include <cmath>
#include <system_error>

#include "platform/services/JsonText.h"
#include "platform/services/NumberText.h"
#include "platform/services/Utf8.h"

namespace hh {

namespace {

SaveValueType toSaveType(FlatType t) {
    switch (t) {
        case FlatType::Int:
            return SaveValueType::Int;
        case FlatType::Float:
            return SaveValueType::Float;
        case FlatType::Bool:
            return SaveValueType::Bool;
        case FlatType::String:
            break;
    }
    return SaveValueType::String;
}

bool checkKey(std::string_view key, std::string* why) {
    if (key.empty()) {
        *why = "an empty key";
        return false;
    }
    if (!checkUtf8(key)) {
        *why = "a key that is not UTF-8";
        return false;
    }
    return true;
}

// "NAME.bad.N": a set-aside copy after the first.
bool isCopyName(std::string_view name) {
    // For "progress.bad.12" the last dot leaves "12", all digits, with "progress.bad" before it,
    // so this is a copy name. "progress.v2" fails at the 'v'. A plain "progress.bad" is not
    // matched here; the caller tests that ending itself.
    const auto dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot + 1 == name.size()) return false;
    for (char c : name.substr(dot + 1))
        if (c < '0' || c > '9') return false;
    return name.substr(0, dot).ends_with(".bad");
}

}  // namespace

const SaveStore::Entry* SaveStore::Document::find(std::string_view key) const {
    for (const auto& e : entries) {
        if (e.key == key) return &e;
    }
    return nullptr;
}

SaveStore::SaveStore(std::filesystem::path folder) : folder_(std::move(folder)) {
    removeStrayTempFiles(folder_);
}

bool SaveStore::isPlainFileName(std::string_view name, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (name.empty()) return refuse("is empty");
    if (name.size() > 255) return refuse("is longer than 255 bytes");
    for (char c : name) {
        if (c == '/' || c == '\\') return refuse("holds a path separator");
        if (c == '\0') return refuse("holds a NUL byte");
        // Without the cast, bytes of 0x80 and up would be negative where char is signed, and every
        // non-ASCII UTF-8 name would count as holding a control character.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return refuse("holds a control character");
    }
    if (name == ".") return refuse("names the folder itself");
    if (name.find("..") != std::string_view::npos) return refuse("holds \"..\"");
    if (!checkUtf8(name)) return refuse("is not UTF-8");
    // A root called "progress.bad" would share its file with the set-aside copy of "progress", and
    // setting that one aside could replace it.
    if (name.ends_with(kTempSuffix) || name.ends_with(".bad") || isCopyName(name))
        return refuse("ends like one of the store's side files");
    return true;
}

// Always returns false, so that a bool operation can record its message and leave in one
// statement.
bool SaveStore::fail(std::string message) {
    // One operation may meet two faults (an unreadable file, then the key it
    // looked for): keep both.
    if (!lastError_.empty()) lastError_ += "; ";
    lastError_ += message;
    return false;
}

// Tries "ROOT.bad", then "ROOT.bad.1" up to "ROOT.bad.4", and returns the first name that is free.
// symlink_status does not follow links, so a dangling link counts as taken, as does a name whose
// status cannot be read.
std::string SaveStore::nextCopyName(const std::string& root) const {
    std::string name;
    for (int i = 0; i < kKeptCopies; ++i) {
        name = root + ".bad" + (i == 0 ? "" : "." + std::to_string(i));
        std::error_code ec;
        if (std::filesystem::symlink_status(folder_ / name, ec).type() ==
            std::filesystem::file_type::not_found)
            return name;
    }
    return name;  // all taken: the newest is replaced
}

// Returns whether the root may be used from now on. After a successful rename it still calls
// fail(), only for the message, and returns true: the caller goes on with an empty document while
// lastError() tells what happened to the old one.
bool SaveStore::setAside(const std::string& root, const std::string& why) {
    const std::string copy = nextCopyName(root);
    std::error_code ec;
    std::filesystem::rename(folder_ / root, folder_ / copy, ec);
    if (ec) return fail(why + "; cannot be kept aside as " + copy + ": " + ec.message());
    fail(why + "; kept as " + copy + ", starting empty");
    return true;
}

bool SaveStore::load(const std::string& root, Document& doc) {
    const std::filesystem::path file = folder_ / root;
    std::string text;
    bool missing = false, tooLarge = false;
    std::string error;
    if (!readWholeFile(file, text, missing, &error, kMaxDocumentBytes, &tooLarge)) {
        // No file yet is the normal first use: the document stays empty without any message, and
        // the first commit() creates the file.
        if (missing) return true;
        // Too large to be ours: unreadable like a broken one. Any other read
        // fault may pass (a busy disk), so the file stays where it is.
        if (tooLarge) return setAside(root, root + ": " + error);
        return fail(root + ": " + error);
    }
    std::vector<FlatEntry> parsed;
    TextFault fault;
    if (parseFlatJsonObject(text, parsed, fault)) {
        for (auto& p : parsed)
            doc.entries.push_back({std::move(p.key), toSaveType(p.type), std::move(p.text)});
        // Kept as read, not as commit() would lay it out. A file with the same values but other
        // spacing therefore differs from the text commit() builds and is rewritten once.
        doc.onDisk = std::move(text);
        return true;
    }
    // Keep the unreadable file for whoever wants to recover it, and start
    // afresh; if it cannot be moved, refuse to overwrite it.
    doc.entries.clear();
    return setAside(root, fault.describe(root));  // usable again, only its old content is set aside
}

// Works on the file's bytes and does not touch documents_, so changes not yet committed are
// missing from the copy, and a file that does not parse can be copied too.
std::optional<std::string> SaveStore::keepCopy(std::string_view root) {
    lastError_.clear();
    std::string why;
    if (!isPlainFileName(root, &why)) {
        fail("root name \"" + std::string(root) + "\" refused: it " + why);
        return std::nullopt;
    }
    const std::string name(root);
    std::string bytes, error;
    bool missing = false, tooLarge = false;
    if (!readWholeFile(folder_ / name, bytes, missing, &error, kMaxDocumentBytes, &tooLarge)) {
        fail(name + ": " + (missing ? std::string("no file to copy") : error));
        return std::nullopt;
    }
    const std::string copy = nextCopyName(name);
    if (!writeFileDurably(folder_ / copy, bytes, &error)) {
        fail(name + ": cannot be copied to " + copy + ": " + error);
        return std::nullopt;
    }
    return copy;
}

// Gives the cached document, or loads it and caches it. A failed load is not cached, so the next
// call tries the file again. The pointer stays valid while other roots are added, since std::map
// does not move its elements.
SaveStore::Document* SaveStore::document(std::string_view root) {
    std::string why;
    if (!isPlainFileName(root, &why)) {
        fail("root name \"" + std::string(root) + "\" refused: it " + why);
        return nullptr;
    }
    if (auto it = documents_.find(root); it != documents_.end()) return &it->second;
    Document doc;
    if (!load(std::string(root), doc)) return nullptr;
    return &documents_.emplace(std::string(root), std::move(doc)).first->second;
}

bool SaveStore::exists(std::string_view root) {
    lastError_.clear();
    std::string why;
    if (!isPlainFileName(root, &why))
        return fail("root name \"" + std::string(root) + "\" refused: it " + why);
    // A missing file is an answer, not a fault: status() reports it with an
    // error code as well as with its type.
    std::error_code ec;
    const auto st = std::filesystem::status(folder_ / std::string(root), ec);
    if (st.type() == std::filesystem::file_type::not_found) return false;
    if (ec) return fail(std::string(root) + ": " + ec.message());
    return st.type() == std::filesystem::file_type::regular;
}

bool SaveStore::has(std::string_view root, std::string_view key) {
    lastError_.clear();
    Document* doc = document(root);
    return doc && doc->find(key);
}

std::optional<std::string> SaveStore::read(std::string_view root, std::string_view key) {
    lastError_.clear();
    Document* doc = document(root);
    if (!doc) return std::nullopt;
    const Entry* e = doc->find(key);
    if (!e) {
        // A missing key leaves a message here, while has() and typeOf() treat it as an ordinary
        // answer and add none.
        fail(std::string(root) + ": no key \"" + std::string(key) + "\"");
        return std::nullopt;
    }
    return e->text;
}

std::optional<SaveValueType> SaveStore::typeOf(std::string_view root, std::string_view key) {
    lastError_.clear();
    Document* doc = document(root);
    const Entry* e = doc ? doc->find(key) : nullptr;
    if (!e) return std::nullopt;
    return e->type;
}

std::vector<std::string> SaveStore::keys(std::string_view root) {
    lastError_.clear();
    std::vector<std::string> out;
    if (Document* doc = document(root)) {
        for (const auto& e : doc->entries) out.push_back(e.key);
    }
    return out;
}

bool SaveStore::set(std::string_view root, std::string_view key, SaveValueType type, std::string text) {
    lastError_.clear();
    Document* doc = document(root);
    if (!doc) return false;
    std::string why;
    if (!checkKey(key, &why)) return fail(std::string(root) + ": refused " + why);
    // An existing key is overwritten in its place, type included, and a new one goes to the end.
    // This keeps the file in the order in which keys were first written, and each key unique.
    for (auto& e : doc->entries) {
        if (e.key == key) {
            e.type = type;
            e.text = std::move(text);
            return true;
        }
    }
    doc->entries.push_back({std::string(key), type, std::move(text)});
    return true;
}

bool SaveStore::setInt(std::string_view root, std::string_view key, std::int64_t value) {
    return set(root, key, SaveValueType::Int, formatInt(value));
}

bool SaveStore::setFloat(std::string_view root, std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // This refusal returns before set() is reached, so the message of the previous operation
        // must be cleared here or fail() would append to it.
        lastError_.clear();
        return fail(std::string(root) + ": \"" + std::string(key) + "\" refused: " + formatFloat(value) +
                    " cannot be stored");
    }
    std::string text = formatFloat(value);
    // A whole number such as 3 formats without a fraction and would be stored as the JSON integer
    // 3. It becomes "3.0", while "0.45" and "1e-07" already show that they are floats and stay as
    // they are.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return set(root, key, SaveValueType::Float, std::move(text));
}

bool SaveStore::setString(std::string_view root, std::string_view key, std::string_view value) {
    if (!checkUtf8(value)) {
        lastError_.clear();
        return fail(std::string(root) + ": \"" + std::string(key) + "\" refused: the text is not UTF-8");
    }
    return set(root, key, SaveValueType::String, std::string(value));
}

bool SaveStore::setBool(std::string_view root, std::string_view key, bool value) {
    return set(root, key, SaveValueType::Bool, value ? "true" : "false");
}

bool SaveStore::commit(std::string_view root) {
    lastError_.clear();
    const WriteFault fault = nextFault_;
    // The injected fault is used up before the document is looked up, so it applies to one
    // commit() call even if that call fails earlier.
    nextFault_ = WriteFault::None;
    Document* doc = document(root);
    if (!doc) return false;

    std::string out = "{";
    bool first = true;
    for (const auto& e : doc->entries) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        appendJsonString(out, e.key);
        out += ": ";
        if (e.type == SaveValueType::String) {
            appendJsonString(out, e.text);
        } else {
            // Int, Float and Bool texts are already valid JSON tokens, so they go out unquoted;
            // only strings need quotes and escapes.
            out += e.text;
        }
    }
    // With no entries `first` is still true and the file becomes "{}" and a newline.
    out += first ? "}\n" : "\n}\n";

    const std::filesystem::path file = folder_ / std::string(root);
    std::error_code ec;
    // The write is skipped only if the bytes match and the file still has their size, so a file
    // deleted or cut short since then is written again. With 120 bytes held and 80 on disk, for
    // example, the write goes ahead. An injected fault bypasses the shortcut, or it would have no
    // write to fail.
    if (fault == WriteFault::None && out == doc->onDisk &&
        std::filesystem::file_size(file, ec) == out.size() && !ec)
        return true;
    std::string error;
    // Cleared before the write, so that after a failure the next commit() cannot match the old
    // bytes and skip writing, even if the values have gone back to what they were.
    doc->onDisk.clear();  // whatever a failed write left there
    if (!writeFileDurably(file, out, &error, fault)) return fail(std::string(root) + ": " + error);
    doc->onDisk = std::move(out);
    return true;
}

}  // namespace hh
