// GLSL ES 3.00 programs of the renderer.
#pragma once

#include <GLES3/gl3.h>

namespace hh::render::gl {

// Meshes and 3D text: per-pixel ambient, point and directional light, then
// linear fog. Colours arrive linear (the renderer converts the scene's sRGB
// once per draw), are lit in linear space and written back as sRGB, which
// keeps the long tails of lamp light visible in a dark room. Each draw gets
// only the lamps that reach it. The fragment source has no #version line:
// it is built twice, opaque (kWorldOpaque) and see-through (kWorldSeeThrough).
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
extern const char* const kWorldOpaque;
extern const char* const kWorldSeeThrough;
// The same with the lamp's and the moon's shadow lookups (the full quality).
extern const char* const kWorldOpaqueShadowed;
extern const char* const kWorldSeeThroughShadowed;
// Depth of shadow casters from a lamp, and the full-screen pass after the
// scene (vignette, grain, desaturation, the red of a catch): one triangle
// over the screen, no vertex data.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kPostVertex;
extern const char* const kPostFragment;
// Screen quads and labels, in drawable pixels with the origin top left.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

// Compiles and links; throws std::runtime_error with the driver's log. The
// fragment source is compiled after `fragmentPrefix` (its #version line and
// any #defines).
GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    const char* fragmentPrefix = "");

}  // namespace hh::render::gl
