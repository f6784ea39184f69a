// GLSL ES 3.00 programs of the renderer.
#pragma once

#include <GLES3/gl3.h>

namespace hh::render::gl {

// Meshes and 3D text: per-pixel ambient, point and directional light, then
// linear fog. Colours arrive sRGB, are lit in linear space and written back
// as sRGB, which keeps the long tails of lamp light visible in a dark room.
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
// Screen quads and labels, in drawable pixels with the origin top left.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

// Compiles and links; throws std::runtime_error with the driver's log.
GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

}  // namespace hh::render::gl
