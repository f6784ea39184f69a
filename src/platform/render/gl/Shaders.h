// GLSL ES 3.00 programs of the renderer.
#pragma once

#include <GLES3/gl3.h>

namespace hh::render::gl {

// Meshes and 3D text: per-pixel ambient, point and directional light, then
// linear fog. Colours arrive linear (the renderer converts the scene's sRGB
// once per draw), are lit in linear space and written back as sRGB, which
// keeps the long tails of lamp light visible in a dark room. Each draw gets
// only the lamps that reach it. The fragment source has no #version line:
// it is built once for each set of features a draw needs (the #defines its
// head lists), so that no program carries work its draws skip. The camera's
// feel (vignette, grain, desaturation, the red of a catch) is part of it,
// not a pass of its own over the finished picture.
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
// One triangle over the screen at the far plane, for kWorldFragment with
// HH_BACKGROUND: the camera's feel over what no mesh covered.
extern const char* const kBackgroundVertex;
// Depth of shadow casters from a lamp.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Screen quads and labels, in drawable pixels with the origin top left.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

// Compiles and links; throws std::runtime_error with the driver's log. The
// fragment source is compiled after `fragmentPrefix` (its #version line and
// any #defines).
GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    const char* fragmentPrefix = "");

}  // namespace hh::render::gl
