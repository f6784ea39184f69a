// What a mesh's surface is made of: a pattern generated from a few numbers
// instead of a texture file (the game ships none), tinted by the mesh's own
// colour and a second colour.
//
// In scene data a Mesh's "material" is a pattern's name, or an object:
//   "material": "planks"
//   "material": {"pattern": "wallpaper", "color2": "#3a2a24", "scale": 0.8, "wear": 0.6}
// Parameters, all optional:
//   color2  the pattern's second colour (grain, mortar, grout, stripes, knots);
//           without it the pattern's own shade of the mesh colour
//   scale   the pattern's size, 1 as made (0.05 to 20)
//   wear    0 to 1: dirt and damp towards the mesh's bottom, stains, scratches
//           (the pattern "scratches" is the worn place round a handle, a
//           small mesh of its own laid over the door where hands touch it)
//   gloss   0 to 1: how much the surface catches a lamp's highlight
//   world   true: the pattern is laid in world space, so the pieces of one wall
//           or floor continue each other (only for things that never move)
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

namespace hh {

enum class Pattern {
    Flat,       // one colour, as before materials
    Planks,     // floorboards: boards with gaps, grain and knots
    Wood,       // solid wood of furniture: grain and a few knots
    Plaster,    // mottled plaster with hairline cracks
    Wallpaper,  // vertical stripes, faded in blotches
    Damask,     // a repeated damask motif on wallpaper
    Tiles,      // square tiles in grout (bathroom, kitchen)
    Brick,      // bricks in mortar (the cellar)
    Concrete,   // poured concrete, pitted and stained
    Fabric,     // woven cloth (sofa, bed, clothes)
    Metal,      // painted or bare metal, brushed, with rust at the edges
    Grass,      // blades and clumps
    Earth,      // bare soil
    Gravel,     // stones in dust
    Water,      // ripples
    Skin,       // faint mottling and pores
    Hair,       // strands
    Scratches,  // paint worn where hands touch: scratches and grime round the mesh's middle
};
inline constexpr int kPatternCount = int(Pattern::Scratches) + 1;

const char* patternName(Pattern p);

struct Material {
    Pattern pattern = Pattern::Flat;
    bool hasColor2 = false;
    Color color2{0, 0, 0, 1};
    float scale = 1.0f;
    float wear = 0.0f;
    float gloss = 0.0f;
    bool world = false;

    bool patterned() const { return pattern != Pattern::Flat; }
    bool operator==(const Material&) const = default;
};

// Reads a "material" value (a pattern name, or an object of a pattern and its
// parameters); returns "" or what is wrong with it, naming the parameter.
std::string readMaterial(const Json& value, Material& out);
Json materialJson(const Material& m);

}  // namespace hh
