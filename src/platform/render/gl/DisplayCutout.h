// The screen's edges a camera cut-out or rounded corners take, as the system
// reports them. SDL 2 has no such query: on Android the activity
// (android/app/src/main/java/.../HollowHouseActivity.java) keeps the window's
// cut-out insets and `safeInsets()` hands them over through JNI; a desktop
// has none to report (--safe-area stands in for a phone's).
#pragma once

#include <optional>

#include "platform/input/InputEvents.h"

namespace hh::render::gl {

// The cut-out in drawable pixels; nullopt where the system cannot say.
std::optional<input::SafeArea> displayCutout();

}  // namespace hh::render::gl
