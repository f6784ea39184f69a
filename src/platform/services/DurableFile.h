// Whole-file writes that survive a crash or power loss at any moment: the
// file on disk is always either the old content or the new one, never a mix.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace hh {

/// The side file a write goes through before it replaces its target.
inline constexpr std::string_view kTempSuffix = ".tmp";

/// Lets a test make one step of a durable write fail as the system would
/// report it, to show that the previous file survives.
enum class WriteFault { None, Flush, Rename };

/// Writes `bytes` to `target`: TARGET.tmp in the same folder (mode 0600),
/// fsync checked, closed, renamed over `target`, then the folder fsynced so
/// the new directory entry is durable too. The temporary file is always a
/// new one: a file left there (by a crash) is removed first, and a symbolic
/// link there is removed, never followed, so a write never lands outside
/// the folder. On failure the temporary file is removed, `target` keeps its
/// previous content, and `error` says which step failed and why. Returns
/// true on success.
bool writeFileDurably(const std::filesystem::path& target, std::string_view bytes, std::string* error,
                      WriteFault fault = WriteFault::None);

/// Removes every regular file and symbolic link ending in ".tmp" directly in
/// `folder`: such a file is a write that a crash interrupted before its
/// rename. Returns how many were removed.
int removeStrayTempFiles(const std::filesystem::path& folder);

/// Reads a whole file of at most `maxBytes`. Returns false with `missing`
/// set when it does not exist, with `tooLarge` set (and nothing read) when it
/// is larger, and with `error` set when it cannot be read or is not a
/// regular file (a pipe or a device is never waited on).
bool readWholeFile(const std::filesystem::path& file, std::string& out, bool& missing, std::string* error,
                   std::size_t maxBytes = static_cast<std::size_t>(-1), bool* tooLarge = nullptr);

}  // namespace hh
