// Vertex data of the unit primitives, built on the CPU once per renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace hh::render::gl {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // unit length, pointing out of the solid
    // On the curved side of a round shape: (the angle round it as a fraction
    // of a turn, 1); elsewhere (0, 0). Materials lay their pattern by it.
    Vec2 uv;
};

// Triangles wind counter-clockwise about their outward normal (right-hand
// rule). In the scene's left-handed view that reads as clockwise on screen,
// which the renderer tells GL with glFrontFace(GL_CW).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Tessellation suits objects from a key up to a room: round shapes get 24
// segments around and 12 rings from pole to pole.
MeshData buildPrimitive(Primitive shape);

}  // namespace hh::render::gl
