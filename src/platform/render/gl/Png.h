// PNG files of screenshots, through libpng.
#pragma once

#include <string>

#include "platform/render/Renderer.h"

namespace hh::render::gl {

// Writes `image` (rows top to bottom) as an 8-bit RGBA PNG. Returns false with
// a message naming the file when it cannot be written.
bool writePng(const std::string& path, const Image& image, std::string* error);
// Reads any 8-bit PNG as RGBA. Returns false with a message naming the file
// when it is missing or not a PNG.
bool readPng(const std::string& path, Image* image, std::string* error);

}  // namespace hh::render::gl
