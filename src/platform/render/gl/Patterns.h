// The pictures behind the materials, generated on the CPU from the pattern
// alone (colours and scale are the shader's), so one small tile serves every
// mesh of that pattern and the same parameters always give the same picture:
// a lost GL context is made good by generating it again.
//
// A tile repeats seamlessly in both directions. Its texels are not colours
// but what the world shader mixes with them:
//   R  how much of the material's second colour shows (grain, mortar, grout)
//   G  brightness, 128 for the colour as given (0 black, 255 twice as bright)
//   B  how glossy the surface is there (tiles shine, grout does not)
//   A  where dirt and stains settle (cracks, gaps, the weave's hollows)
// The tile's x runs along the grain (boards, strands) or across the wall; its
// y runs up the wall or across the boards.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace hh::render::gl {

inline constexpr int kPatternSize = 256;  // texels a side

// Metres of the world one tile covers at scale 1, along x and y.
Vec2 patternTileMetres(Pattern pattern);
// True when the tile's x should follow the longer side of a face (wood grain
// along a table leg and along its top), false when y goes up a wall.
bool patternFollowsLength(Pattern pattern);

// The second colour of a material that names none, from its first (both linear).
Vec3 defaultSecondColour(Pattern pattern, Vec3 first);

// kPatternSize squared RGBA texels, rows from y = 0. Flat gives a neutral tile.
std::vector<std::uint8_t> generatePattern(Pattern pattern);

}  // namespace hh::render::gl
