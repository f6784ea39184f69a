// The operating system as SDL2 reaches it, on desktop Linux and on Android.
#pragma once

#include <memory>

#include "platform/services/OperatingSystem.h"

namespace hh {

/// Preferred locales from SDL_GetPreferredLocales; the private folder from
/// SDL_GetPrefPath (desktop Linux: $XDG_DATA_HOME/org/app, else
/// ~/.local/share/org/app; Android: the app's own files folder, org and app
/// ignored), which SDL creates (mode 0700); addresses to SDL_OpenURL
/// (xdg-open on Linux, a view intent on Android). Needs no SDL_Init.
std::unique_ptr<OperatingSystem> createSdlOperatingSystem();

}  // namespace hh
