// The window build's presentation: an SDL2 window with an OpenGL ES 3.0
// context, its renderer and its input.
#pragma once

#include <memory>

#include "platform/render/Renderer.h"

namespace hh::render::gl {

// Opens the window (landscape, resizable; F11 toggles fullscreen) and its
// renderer. Throws std::runtime_error saying what failed: no display, no
// OpenGL ES 3.0, or a font file that cannot be opened (named).
std::unique_ptr<Window> createGlWindow(const WindowOptions& options = {});

}  // namespace hh::render::gl
