// Assets the application itself reads, and where desktop finds the font.
#pragma once

namespace hh {

// The one face that covers all seven languages (Debian's fonts-wqy-microhei
// on desktop; packed with the other assets for a phone).
inline constexpr const char* kFontAsset = "fonts/wqy-microhei.ttc";
// The desktop's folder of it, mounted as fonts/ beside the game's assets.
inline constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/wqy";

}  // namespace hh
