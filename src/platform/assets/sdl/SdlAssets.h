// Assets read through SDL's RWops. On Android SDL_RWFromFile opens a relative
// path inside the package's own assets (the APK), which the C library cannot
// open; anywhere else it opens `base` + the path as a plain file.
#pragma once

#include <memory>
#include <string>

#include "platform/assets/AssetSource.h"

namespace hh::assets {

// `base` is put before every path: "" on Android (the package's assets
// folder), a folder with its trailing '/' elsewhere. Needs no SDL_Init.
std::unique_ptr<AssetSource> createSdlAssets(std::string base = "");

}  // namespace hh::assets
