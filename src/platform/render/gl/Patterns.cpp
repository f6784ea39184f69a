#include "platform/render/gl/Patterns.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hh::render::gl {
namespace {

struct Texel {
    float mix = 0;      // 0..1 towards the second colour
    float bright = 1;   // 0..2
    float gloss = 0;    // 0..1
    float dirt = 0.5f;  // 0..1
};

std::uint32_t hash(int x, int y, int seed) {
    std::uint32_t h =
        std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ std::uint32_t(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
float rand01(int x, int y, int seed) {
    return float(hash(x, y, seed) & 0xffffff) / float(0x1000000);
}
int wrap(int i, int period) {
    return ((i % period) + period) % period;
}
float smooth(float t) {
    return t * t * (3 - 2 * t);
}

// Value noise on a lattice of `px` by `py` cells over the tile, repeating with it.
float noise(float u, float v, int px, int py, int seed) {
    float x = u * px, y = v * py;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = smooth(x - x0), fy = smooth(y - y0);
    auto at = [&](int i, int j) { return rand01(wrap(i, px), wrap(j, py), seed); };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}
// Octaves of noise, each twice as fine and half as strong; 0..1 about 0.5.
float fbm(float u, float v, int px, int py, int octaves, int seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += noise(u, v, px << o, py << o, seed + o * 101) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}
float clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}
float fract(float x) {
    return x - std::floor(x);
}
// 1 at a line of `width` (fraction of a cell) round the cell's edges, 0 inside.
float edgeLine(float f, float width) {
    float d = std::min(f, 1 - f);
    return clamp01(1 - d / width);
}

// Wood grain along x: wavy growth lines and a few knots, `boards` rows high.
Texel grain(float u, float v, float rows, int seed, float knotChance) {
    Texel t;
    const int row = int(std::floor(v * rows));
    const float offset = rand01(row, 7, seed);
    // growth lines bent by slow noise, packed closer in some boards than others
    float bend = fbm(u, v, 4, int(rows) * 2, 3, seed + row) * 6.0f;
    float density = 28 + 20 * rand01(row, 3, seed);
    float line = 0.5f + 0.5f * std::sin((v * rows * density / rows + bend + offset * 9) * 6.2832f);
    float fine = fbm(u, v, 64, int(rows) * 8, 2, seed + 5);
    t.mix = clamp01(std::pow(line, 6.0f) * 0.55f + (fine - 0.5f) * 0.4f);
    t.bright = 0.85f + 0.3f * rand01(row, 11, seed) + (fine - 0.5f) * 0.25f;
    // knots: dark rings round a point of this board
    if (rand01(row, 13, seed) < knotChance) {
        float ku = rand01(row, 17, seed), kv = (row + 0.3f + 0.4f * rand01(row, 19, seed)) / rows;
        float du = fract(u - ku + 0.5f) - 0.5f, dv = (v - kv) * rows * 0.9f;
        float r = std::sqrt(du * du * 900 + dv * dv * 12);
        if (r < 3.5f) {
            float ring = 0.5f + 0.5f * std::cos(r * 5.0f);
            float core = clamp01(1 - r / 1.2f);
            t.mix = clamp01(t.mix + ring * (1 - r / 3.5f) * 0.6f + core);
        }
    }
    t.dirt = 0.3f + 0.4f * fine;
    return t;
}

Texel planks(float u, float v) {
    const float rows = 10;  // boards 0.2 m wide in a 2 m tile
    const int row = int(std::floor(v * rows));
    // each board's butt joint somewhere along it
    const float joint = rand01(row, 23, 1);
    const float along = fract(u - joint);
    Texel t = grain(fract(u + joint * 3), v, rows, 1, 0.35f);
    float gap = std::max(edgeLine(fract(v * rows), 0.045f), edgeLine(along, 0.004f));
    t.mix = std::max(t.mix, gap);
    t.bright *= 1 - 0.5f * gap;
    t.gloss = 0.25f * (1 - gap);
    t.dirt = std::max(t.dirt, gap);
    return t;
}

Texel wood(float u, float v) {
    Texel t = grain(u, v, 4, 2, 0.25f);
    t.gloss = 0.3f;
    return t;
}

// Blotches of damp and age over any wall: darker, where dirt also settles.
float stains(float u, float v, int seed) {
    float s = fbm(u, v, 3, 3, 4, seed);
    return clamp01((s - 0.55f) * 4.0f);
}

Texel plaster(float u, float v) {
    Texel t;
    float m = fbm(u, v, 8, 8, 5, 31);
    float crack = 0;
    // hairline cracks: where a slow noise crosses its middle
    float c = fbm(u, v, 5, 5, 4, 37);
    crack = clamp01(1 - std::abs(c - 0.5f) * 90) * clamp01((fbm(u, v, 2, 2, 2, 41) - 0.55f) * 6);
    float s = stains(u, v, 43);
    t.mix = clamp01(crack * 0.9f + s * 0.25f);
    t.bright = 0.88f + (m - 0.5f) * 0.7f - s * 0.2f;
    t.dirt = clamp01(0.35f + s * 0.6f + crack);
    return t;
}

Texel wallpaper(float u, float v) {
    Texel t;
    const float stripes = 8;
    float f = fract(u * stripes);
    float band = f < 0.5f ? 1.0f : 0.0f;
    float pin = std::max(edgeLine(fract(f * 2), 0.06f) * 0.6f, 0.0f);
    float s = stains(u, v, 51);
    float paper = fbm(u, v, 32, 32, 2, 53);
    t.mix = clamp01(band * (0.85f - s * 0.5f) + pin * 0.3f);
    t.bright = 0.95f + (paper - 0.5f) * 0.18f - s * 0.22f;
    t.dirt = clamp01(0.4f + s * 0.6f);
    return t;
}

Texel damask(float u, float v) {
    Texel t;
    // a motif repeating 3 x 2 per tile, offset every other row: a lozenge of
    // curls drawn from a few rings
    const float cols = 3, rows = 3;
    float cy = v * rows;
    int r = int(std::floor(cy));
    float cx = u * cols + (r % 2 ? 0.5f : 0.0f);
    float x = fract(cx) - 0.5f, y = fract(cy) - 0.5f;
    float ax = std::abs(x);
    float lozenge = ax * 1.6f + std::abs(y);
    // lines bold enough to survive a dim room and a few metres' distance,
    // where a thin one averages away into the paper
    float outline = clamp01((1 - std::abs(lozenge - 0.42f) * 11) * 1.5f);
    float inner = clamp01((1 - std::abs(std::hypot(ax - 0.12f, y + 0.05f) - 0.1f) * 16) * 1.5f);
    float stem = clamp01(1 - ax * 35) * (std::abs(y) < 0.3f ? 1.0f : 0.0f);
    // the petals filled, the heart of the motif
    float petals = clamp01((0.075f - std::hypot(ax - 0.05f, y - 0.2f)) * 30);
    float motif = std::max({outline, inner, stem * 0.8f, petals});
    float s = stains(u, v, 61);
    float paper = fbm(u, v, 32, 32, 2, 63);
    t.mix = clamp01(motif * (0.9f - 0.5f * s));
    t.bright = 0.95f + (paper - 0.5f) * 0.15f - s * 0.25f;
    t.gloss = motif * 0.2f;
    t.dirt = clamp01(0.4f + s * 0.6f);
    return t;
}

Texel tiles(float u, float v) {
    Texel t;
    const float n = 4;  // 15 cm tiles in a 0.6 m tile of the pattern
    float fx = fract(u * n), fy = fract(v * n);
    int ix = int(std::floor(u * n)), iy = int(std::floor(v * n));
    float grout = std::max(edgeLine(fx, 0.07f), edgeLine(fy, 0.07f));
    float glaze = fbm(u, v, 16, 16, 2, 71);
    float chip = rand01(ix, iy, 73) < 0.08f ? clamp01((fbm(u, v, 24, 24, 2, 75) - 0.62f) * 8) : 0;
    t.mix = clamp01(grout + chip * 0.6f);
    t.bright = (0.9f + 0.2f * rand01(ix, iy, 77) + (glaze - 0.5f) * 0.12f) * (1 - 0.3f * grout);
    t.gloss = (1 - grout) * (1 - chip) * 0.9f;
    t.dirt = clamp01(grout * 0.9f + 0.15f);
    return t;
}

Texel brick(float u, float v) {
    Texel t;
    // bricks of 25 x 7.5 cm with 1 cm joints: four across and thirteen up a 1 m tile
    const float across = 4, courses = 13;
    float y = v * courses;
    int row = int(std::floor(y));
    float x = u * across + (row % 2 ? 0.5f : 0.0f);
    int col = int(std::floor(x));
    float mortar = std::max(edgeLine(fract(x), 0.045f), edgeLine(fract(y), 0.12f));
    float rough = fbm(u, v, 32, 32, 3, 81);
    float tone = rand01(wrap(col, int(across) * 2), row, 83);
    t.mix = clamp01(mortar + (rough - 0.5f) * 0.3f);
    t.bright = (0.75f + 0.45f * tone + (rough - 0.5f) * 0.4f) * (1 - 0.15f * mortar);
    t.dirt = clamp01(mortar * 0.7f + 0.3f + (rough - 0.5f));
    return t;
}

Texel concrete(float u, float v) {
    Texel t;
    float m = fbm(u, v, 6, 6, 5, 91);
    float pits = clamp01((noise(u, v, 96, 96, 93) - 0.85f) * 8);
    float s = stains(u, v, 95);
    t.mix = clamp01(s * 0.5f + pits * 0.7f);
    t.bright = 0.85f + (m - 0.5f) * 0.75f - pits * 0.35f;
    t.dirt = clamp01(0.3f + s * 0.7f + pits);
    return t;
}

Texel fabric(float u, float v) {
    Texel t;
    // a plain weave: threads over and under, a little uneven
    const float threads = 48;  // over a 0.25 m tile
    float x = u * threads, y = v * threads;
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    bool warp = (ix + iy) % 2 == 0;
    float fx = fract(x), fy = fract(y);
    float across = warp ? std::sin(fy * 3.1416f) : std::sin(fx * 3.1416f);
    float slub = fbm(u, v, 8, 8, 3, 101);
    // a woven check of broad and narrow bands in the second colour: what still
    // shows of the cloth across a dim room, where the weave is finer than a pixel
    auto band = [](float f) { return std::max(edgeLine(f, 0.12f), edgeLine(fract(f + 0.5f), 0.04f)); };
    float check = std::max(band(fract(u * 2)), band(fract(v * 2)) * 0.8f);
    t.mix = clamp01((warp ? 0.15f : 0.45f) + (slub - 0.5f) * 0.6f + check * 0.45f);
    // worn and pressed patches, which still show where the weave is too fine to
    float patch = fbm(u, v, 2, 2, 3, 103);
    t.bright = 0.7f + 0.35f * across + (slub - 0.5f) * 0.3f + (patch - 0.5f) * 0.45f - check * 0.12f;
    t.dirt = clamp01(1 - across * 0.8f);
    return t;
}

Texel metal(float u, float v) {
    Texel t;
    float brushed = fbm(u, v, 2, 96, 3, 111);
    // rust and grime in patches, not all over
    float rust = clamp01((fbm(u, v, 6, 6, 5, 113) - 0.64f) * 4);
    t.mix = rust;
    t.bright = 0.95f + (brushed - 0.5f) * 0.25f - rust * 0.2f;
    t.gloss = (1 - rust) * (0.7f + 0.3f * brushed);
    t.dirt = clamp01(0.3f + rust);
    return t;
}

Texel grass(float u, float v) {
    Texel t;
    float clumps = fbm(u, v, 6, 6, 4, 121);
    float blades = noise(u, v, 160, 40, 123);
    float fine = noise(u, v, 256, 256, 125);
    float bare = clamp01((fbm(u, v, 3, 3, 3, 127) - 0.62f) * 5);
    t.mix = clamp01(bare + (1 - blades) * 0.25f);
    t.bright = 0.6f + clumps * 0.6f + (blades - 0.5f) * 0.5f + (fine - 0.5f) * 0.2f;
    t.dirt = clamp01(bare + 0.2f);
    return t;
}

Texel earth(float u, float v) {
    Texel t;
    float m = fbm(u, v, 6, 6, 5, 131);
    float clods = clamp01((noise(u, v, 40, 40, 133) - 0.7f) * 4);
    float puddle = clamp01((fbm(u, v, 3, 3, 3, 135) - 0.63f) * 6);
    t.mix = clamp01((m - 0.3f) * 0.8f + puddle * 0.5f);
    t.bright = 0.8f + (m - 0.5f) * 0.6f + clods * 0.3f - puddle * 0.25f;
    t.gloss = puddle * 0.6f;
    t.dirt = 0.6f;
    return t;
}

Texel gravel(float u, float v) {
    Texel t;
    // stones: the nearest of jittered points on a lattice
    const int cells = 24;
    float x = u * cells, y = v * cells;
    int cx = int(std::floor(x)), cy = int(std::floor(y));
    float best = 9, second = 9;
    int id = 0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            int gx = cx + i, gy = cy + j;
            float px = gx + rand01(wrap(gx, cells), wrap(gy, cells), 141);
            float py = gy + rand01(wrap(gx, cells), wrap(gy, cells), 143);
            float d = std::hypot(x - px, y - py);
            if (d < best) {
                second = best;
                best = d;
                id = int(hash(wrap(gx, cells), wrap(gy, cells), 145) & 0xff);
            } else if (d < second) {
                second = d;
            }
        }
    float edge = clamp01((second - best) * 4);
    t.mix = 1 - edge;
    t.bright = (0.7f + 0.6f * (float(id) / 255.0f)) * (0.6f + 0.4f * edge);
    t.gloss = edge * 0.2f;
    t.dirt = 1 - edge;
    return t;
}

Texel water(float u, float v) {
    Texel t;
    float w = fbm(u, v, 4, 8, 4, 151);
    float ripples = 0.5f + 0.5f * std::sin((v * 24 + w * 5) * 6.2832f);
    t.mix = clamp01((w - 0.4f) * 1.2f);
    t.bright = 0.85f + ripples * 0.3f;
    t.gloss = 0.6f + 0.4f * ripples;
    t.dirt = 0;
    return t;
}

Texel skin(float u, float v) {
    Texel t;
    float m = fbm(u, v, 8, 8, 4, 161);
    float pores = noise(u, v, 128, 128, 163);
    float blotch = clamp01((fbm(u, v, 4, 4, 3, 165) - 0.55f) * 3);
    t.mix = clamp01(blotch * 0.6f);
    t.bright = 0.92f + (m - 0.5f) * 0.2f - (pores > 0.8f ? 0.08f : 0.0f);
    t.gloss = 0.25f + 0.1f * m;
    t.dirt = 0.3f;
    return t;
}

Texel hair(float u, float v) {
    Texel t;
    // strands along x, bunched and crossing a little
    float bunch = fbm(u, v, 2, 12, 3, 171);
    float strands = noise(u, v + bunch * 0.05f, 4, 160, 173);
    t.mix = clamp01((strands - 0.35f) * 1.4f);
    t.bright = 0.7f + 0.5f * strands;
    t.gloss = 0.3f + 0.5f * strands;
    t.dirt = 0.2f;
    return t;
}

// Where hands touch a door or a cabinet round its handle: paint rubbed thin,
// scratched through by keys and rings, grimy and a little polished. The mesh
// carrying it is laid over the door at the handle (0.16 by 0.36 m), so the
// worn place is the tile's corner (the mesh's middle), thickest there and
// gone before the mesh's edge: there it is the door's plain paint, and the
// mesh's outline does not show.
struct Scratch {
    float cx, cy, dx, dy, half, width, strength;
};

// The scratches of the tile, drawn once from the hash.
const std::vector<Scratch>& scratchLines() {
    static const std::vector<Scratch> lines = [] {
        std::vector<Scratch> v;
        for (int k = 0; k < 80; ++k) {
            // gathered round the handle: the sum of two draws is densest in the
            // middle; most run across the door, as a key or a ring slips past
            // the handle, a few up and down, as nails do
            const float turn = rand01(k, 5, 181) - 0.5f;
            const float angle = rand01(k, 9, 181) < 0.75f ? turn * 0.8f : 1.5708f + turn * 0.5f;
            v.push_back({(rand01(k, 1, 181) + rand01(k, 2, 181) - 1) * 0.17f,
                         (rand01(k, 3, 181) + rand01(k, 4, 181) - 1) * 0.38f, std::cos(angle),
                         std::sin(angle), 0.02f + 0.06f * rand01(k, 6, 181),
                         0.005f + 0.006f * rand01(k, 7, 181), 0.45f + 0.45f * rand01(k, 8, 181)});
        }
        return v;
    }();
    return lines;
}

Texel scratches(float u, float v) {
    Texel t;
    const float x = fract(u + 0.5f) - 0.5f, y = fract(v + 0.5f) - 0.5f;
    // an upright oval inside the mesh: hands come from above and below the
    // handle as often as from the side
    const float r = std::hypot(x / 0.19f, y / 0.42f);
    const float zone = smooth(clamp01((1 - r) * 1.6f));
    if (zone <= 0) return {0, 1, 0, 0};
    float cut = 0;
    for (const Scratch& s : scratchLines()) {
        const float px = x - s.cx, py = y - s.cy;
        const float reach = s.half + s.width;
        if (std::abs(px) > reach || std::abs(py) > reach) continue;
        const float along = std::clamp(px * s.dx + py * s.dy, -s.half, s.half);
        const float d = std::hypot(px - along * s.dx, py - along * s.dy);
        const float fade = 1 - std::abs(along) / (s.half + 1e-4f) * 0.6f;  // thin towards the ends
        cut = std::max(cut, clamp01(1 - d / s.width) * fade * s.strength);
    }
    cut *= zone;
    const float grime = fbm(u, v, 8, 8, 3, 183);
    t.mix = clamp01(cut + zone * 0.2f * grime);
    t.bright = 1.0f + cut * 0.9f - zone * (0.1f + 0.3f * grime);
    t.gloss = zone * 0.3f * (1 - cut);
    t.dirt = clamp01(zone * (0.3f + 0.6f * grime));
    return t;
}

Texel texelOf(Pattern p, float u, float v) {
    switch (p) {
        case Pattern::Flat:
            return {};
        case Pattern::Planks:
            return planks(u, v);
        case Pattern::Wood:
            return wood(u, v);
        case Pattern::Plaster:
            return plaster(u, v);
        case Pattern::Wallpaper:
            return wallpaper(u, v);
        case Pattern::Damask:
            return damask(u, v);
        case Pattern::Tiles:
            return tiles(u, v);
        case Pattern::Brick:
            return brick(u, v);
        case Pattern::Concrete:
            return concrete(u, v);
        case Pattern::Fabric:
            return fabric(u, v);
        case Pattern::Metal:
            return metal(u, v);
        case Pattern::Grass:
            return grass(u, v);
        case Pattern::Earth:
            return earth(u, v);
        case Pattern::Gravel:
            return gravel(u, v);
        case Pattern::Water:
            return water(u, v);
        case Pattern::Skin:
            return skin(u, v);
        case Pattern::Hair:
            return hair(u, v);
        case Pattern::Scratches:
            return scratches(u, v);
    }
    return {};
}

std::uint8_t byte(float x) {
    return std::uint8_t(std::lround(clamp01(x) * 255));
}

}  // namespace

Vec2 patternTileMetres(Pattern p) {
    switch (p) {
        case Pattern::Planks:
            return {2.0f, 2.0f};
        case Pattern::Wood:
            return {1.2f, 0.6f};
        case Pattern::Wallpaper:
            return {1.0f, 1.0f};
        case Pattern::Damask:
            return {0.75f, 0.75f};
        case Pattern::Tiles:
            return {0.6f, 0.6f};
        case Pattern::Brick:
            return {1.0f, 1.0f};
        case Pattern::Fabric:
            return {0.25f, 0.25f};
        case Pattern::Metal:
            return {1.0f, 1.0f};
        case Pattern::Gravel:
            return {1.5f, 1.5f};
        case Pattern::Water:
            return {6.0f, 6.0f};
        case Pattern::Skin:
            return {0.4f, 0.4f};
        case Pattern::Hair:
            return {0.3f, 0.3f};
        case Pattern::Scratches:
            return {0.4f, 0.4f};
        default:
            return {2.0f, 2.0f};
    }
}

Vec3 defaultSecondColour(Pattern p, Vec3 c) {
    auto mixTo = [&](Vec3 to, float k) { return c * (1 - k) + to * k; };
    switch (p) {
        case Pattern::Planks:
            return c * 0.4f;
        case Pattern::Wood:
            return c * 0.5f;
        case Pattern::Plaster:
            return c * 0.6f;
        case Pattern::Wallpaper:
            return c * 0.72f;
        case Pattern::Damask:
            return c * 0.6f;
        case Pattern::Tiles:
            return mixTo({0.12f, 0.11f, 0.1f}, 0.8f);
        case Pattern::Brick:
            return mixTo({0.16f, 0.15f, 0.13f}, 0.8f);
        case Pattern::Concrete:
            return c * 0.55f;
        case Pattern::Fabric:
            return c * 0.65f;
        case Pattern::Metal:
            return mixTo({0.09f, 0.035f, 0.015f}, 0.85f);
        case Pattern::Grass:
            return {0.045f, 0.03f, 0.015f};
        case Pattern::Earth:
            return c * 0.55f;
        case Pattern::Gravel:
            return c * 0.45f;
        case Pattern::Water:
            return c * 1.6f;
        case Pattern::Skin:
            return {c.x * 1.05f, c.y * 0.75f, c.z * 0.72f};
        case Pattern::Hair:
            return c * 0.55f;
        case Pattern::Scratches:
            // the bare wood or the primer under the paint
            return mixTo({0.42f, 0.3f, 0.18f}, 0.55f);
        case Pattern::Flat:
            break;
    }
    return c;
}

bool patternFollowsLength(Pattern p) {
    return p == Pattern::Wood || p == Pattern::Planks || p == Pattern::Hair || p == Pattern::Metal;
}

std::vector<std::uint8_t> generatePattern(Pattern pattern) {
    std::vector<std::uint8_t> out(std::size_t(kPatternSize) * kPatternSize * 4);
    for (int y = 0; y < kPatternSize; ++y)
        for (int x = 0; x < kPatternSize; ++x) {
            Texel t = texelOf(pattern, (x + 0.5f) / kPatternSize, (y + 0.5f) / kPatternSize);
            std::uint8_t* p = &out[(std::size_t(y) * kPatternSize + x) * 4];
            p[0] = byte(t.mix);
            p[1] = byte(t.bright * 0.5f);
            p[2] = byte(t.gloss);
            p[3] = byte(t.dirt);
        }
    return out;
}

}  // namespace hh::render::gl
