// The window build's presentation: an SDL2 window with an OpenGL ES 3.0
// context, its renderer and its input.
#pragma once

#include <memory>

#include "platform/render/Renderer.h"

namespace hh::render::gl {

// Opens the window (landscape, resizable; F11 toggles fullscreen) and its
// renderer. Throws NoDisplay when a window to be seen has no display to go
// on, std::runtime_error saying what else failed: no OpenGL ES 3.0, or a
// font file that cannot be opened (named).
std::unique_ptr<Window> createGlWindow(const WindowOptions& options = {});

// Whether a window to be seen has a display to go on; false with the reason
// in `why`. Costs a start and a stop of the video system.
bool displayAvailable(std::string& why);

}  // namespace hh::render::gl
