// The application's private data folder, where saves and settings live.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hh {

class OperatingSystem;

/// With an `override` (the --data-dir flag), that folder, made absolute and
/// created with its parents when missing. Otherwise the system's private
/// folder for `org` and `app` (see OperatingSystem::privateFolder; SDL's is
/// $XDG_DATA_HOME/org/app on desktop Linux, else ~/.local/share/org/app, and
/// the app's own files folder on Android). `org` and `app` must be plain
/// names (no separators, no ".."). Returns nullopt with `error` set when the
/// folder cannot be had, is not a folder or cannot be written in.
std::optional<std::filesystem::path> resolveDataFolder(OperatingSystem& system, std::string_view org,
                                                       std::string_view app,
                                                       const std::optional<std::filesystem::path>& override,
                                                       std::string* error);

}  // namespace hh
