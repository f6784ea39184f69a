// Which lamps light one draw. A lamp's light fades to exactly nothing at its
// range, so a lamp whose range does not reach a draw's bounds adds nothing to
// any of its pixels and can be left out of that draw; the shader then loops
// over the few that remain instead of every lamp in the frame.
#pragma once

#include <vector>

#include "platform/render/RenderFrame.h"

namespace hh::render::gl {

// More than this many lamps reaching one draw keeps the strongest. A floor
// running under every room of the chapter-1 house meets six, and dropping
// any of them would darken some room's floor, so the cap sits above that;
// most draws meet one or two.
inline constexpr int kMaxLightsPerDraw = 8;

// Axis-aligned box in world units.
struct Bounds {
    Vec3 min, max;
};

// The world box holding `shape` (a unit primitive) placed by `world`.
Bounds worldBounds(Primitive shape, const Mat4& world);

// A frame's lamp, prepared once for the shader.
struct FrameLight {
    Vec3 position;
    float range = 0;  // scene units, > 0
    Vec3 color;       // linear, times intensity
};

FrameLight frameLight(const PointLight& light);

// Writes to `out` the indices into `lights` of the lamps whose range reaches
// `bounds` (and that give any light), most light at the box's nearest point
// first, and returns how many (at most kMaxLightsPerDraw). Lamps giving the
// same light keep frame order.
int pickLights(const Bounds& bounds, const std::vector<FrameLight>& lights, int out[kMaxLightsPerDraw]);

// Takes out of the `count` lamps of `picked` those that light none of the
// faces of `shape` (placed by `world`) that an eye at `eye` sees, keeping the
// others in order, and returns how many remain. A flat face takes light only
// from a lamp in front of it, so a lamp behind every face in view (the room
// next door, through the wall between) adds nothing to a pixel the draw
// shades. Only boxes, planes and quads have flat faces; other shapes, and
// placements without an inverse, keep every lamp.
int cullLampsBehind(Primitive shape, const Mat4& world, Vec3 eye, const std::vector<FrameLight>& lights,
                    int picked[kMaxLightsPerDraw], int count);

}  // namespace hh::render::gl
