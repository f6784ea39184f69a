// Persistent settings: string keys and string values that outlive the run,
// each change written through to disk at once.
//
// The document is a SaveStore document (same file format, same durable
// commit) under its own file name in the data folder, holding only strings.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/services/SaveStore.h"

namespace hh {

class PersistentSettings {
  public:
    /// The settings document is FOLDER/FILE_NAME; FILE_NAME follows the
    /// store's root-name rule and must differ from every save root.
    explicit PersistentSettings(std::filesystem::path folder, std::string fileName = "settings.json");

    /// The stored value, or `fallback` when there is none (or the document
    /// cannot be read).
    std::string get(std::string_view key, std::string_view fallback = {});
    bool has(std::string_view key);

    /// Stores the value and commits the document. Returns false when the
    /// write failed: the value holds in memory for this run, the file keeps
    /// its previous content.
    bool set(std::string_view key, std::string_view value);

    /// Writes the document as it is held now (a write that failed before
    /// is tried again); false when it fails.
    bool commit() { return store_.commit(fileName_); }
    const std::string& lastError() const { return store_.lastError(); }
    /// Test hook: the next commit fails at this step.
    void failNextCommit(WriteFault fault) { store_.failNextCommit(fault); }

  private:
    SaveStore store_;
    std::string fileName_;
};

}  // namespace hh
