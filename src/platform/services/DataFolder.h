// The application's private data folder, where saves and settings live.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hh {

/// With an `override` (the --data-dir flag), that folder, made absolute and
/// created with its parents when missing. Otherwise the platform's private
/// folder for `org` and `app` from SDL_GetPrefPath: on desktop Linux
/// $XDG_DATA_HOME/org/app (else ~/.local/share/org/app), on Android the app's
/// own files folder (org and app ignored there); SDL creates it (mode 0700).
/// `org` and `app` must be plain names (no separators, no ".."). Needs no
/// SDL_Init. Returns nullopt with `error` set when the folder cannot be had
/// or is not a folder.
std::optional<std::filesystem::path> resolveDataFolder(std::string_view org, std::string_view app,
                                                       const std::optional<std::filesystem::path>& override,
                                                       std::string* error);

}  // namespace hh
