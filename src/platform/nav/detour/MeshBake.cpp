/*
 * Turns boxes and triangle meshes into Detour navigation mesh data for a single tile. The input is
 * validated, flattened to triangles, voxelized into a height field, filtered for the agent,
 * reduced to polygons and packed. Steps that can fail return an error string, empty on success,
 * and the first non-empty one ends the bake. Obstacles are voxelized twice, once with the level
 * and once alone, so that their tops can be taken off the floor after filtering. The result ends
 * up in a NavMeshData, which owns a dtAlloc buffer. A separate hash covers the input and the
 * constants that shape the result.
 */
#include "platform/nav/detour/MeshBake.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace hh::detail {

// The buffer must come from dtAlloc, as Detour's allocator can be replaced. After release() the
// pointer is null, which dtFree ignores.
NavMeshData::~NavMeshData() {
    dtFree(data_);
}

// Takes a private copy of the bytes, so the caller keeps its own buffer. The old data is freed
// only once the copy exists, so a false return leaves the object as it was.
bool NavMeshData::adopt(const char* bytes, int size) {
    if (size < static_cast<int>(sizeof(dtMeshHeader))) return false;
    dtMeshHeader header;
    // The header is copied out rather than read through a cast pointer, because the bytes need not
    // be aligned for dtMeshHeader.
    std::memcpy(&header, bytes, sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return false;
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, bytes, static_cast<size_t>(size));
    dtFree(data_);
    data_ = copy;
    size_ = size;
    polygons_ = header.polyCount;
    return true;
}

// Ownership passes to the caller, who must free the buffer with dtFree or hand it to something
// that does. The polygon count keeps its value; a second call returns null.
unsigned char* NavMeshData::release() {
    unsigned char* d = data_;
    data_ = nullptr;
    size_ = 0;
    return d;
}

namespace {

// Voxel sizes that bake a human-sized agent well; a finer grid costs time
// without changing where people can walk.
constexpr float kCellSize = 0.2f;
// Also the unit of every span height, so it limits how tall a level can be (see sizeGrid).
constexpr float kCellHeight = 0.1f;
constexpr int kMaxGridCells = 2048;  // per side: 409.6 m, far beyond a house and its grounds
// Region sizes are widths in cells and are squared where they are used: 8 becomes a minimum area
// of 64 cells, a patch of 1.6 x 1.6 m.
constexpr int kRegionMinSize = 8;
constexpr int kRegionMergeSize = 20;
// In metres, and divided by the cell size before Recast sees it: 12 / 0.2 = 60 cells. The error
// limit below it is in cells already.
constexpr float kEdgeMaxLength = 12.0f;
constexpr float kEdgeMaxError = 1.3f;
// Detour rejects mesh data with more than DT_VERTS_PER_POLYGON vertices per polygon, which is 6,
// so this can be lowered but not raised.
constexpr int kVertsPerPoly = 6;
constexpr float kDetailSampleDistance = 6.0f;  // in cells
constexpr float kDetailSampleMaxError = 1.0f;  // in cell heights

// The attribute lets the compiler check the arguments against the format string; it sits on a
// separate declaration because GCC does not accept it there on a definition.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    // Longer text is cut at 511 characters. Item names are joined on as strings outside this
    // buffer, so a long name is not cut.
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

std::string vec(Vec3 v) {
    return format("(%g, %g, %g)", v.x, v.y, v.z);
}

std::string itemName(const char* kind, size_t index, const std::string& name) {
    std::string s = format("%s %zu", kind, index);
    if (!name.empty()) s += " \"" + name + "\"";
    return s;
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Keeps Recast's own error lines so a failed step can say why.
class BakeContext : public rcContext {
  public:
    // The base constructor turns on both logging and timers; only the log is wanted here.
    BakeContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Each error replaces the one before, so the last one logged is what failed() appends.
        if (category == RC_LOG_ERROR) lastError.assign(msg, len);
    }
};

// Recast objects come from its own allocator and must go back through the matching rcFree call,
// never through delete. These deleters let unique_ptr do that on each early return.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Triangles to rasterize, with one Recast area per triangle.
struct Soup {
    // Three floats per vertex. Vertices are not shared between triangles, so the second triangle
    // added uses indices 3, 4 and 5.
    std::vector<float> verts;
    std::vector<int> tris;
    // Entry i belongs to the triangle at tris[3 * i], so its length is also the triangle count.
    std::vector<unsigned char> areas;

    void add(Vec3 a, Vec3 b, Vec3 c, unsigned char area) {
        int base = static_cast<int>(verts.size() / 3);
        for (Vec3 v : {a, b, c}) verts.insert(verts.end(), {v.x, v.y, v.z});
        tris.insert(tris.end(), {base, base + 1, base + 2});
        areas.push_back(area);
    }
    int triangleCount() const { return static_cast<int>(areas.size()); }
};

// True when the triangle's normal is steeper than the limit, where minUpY is the cosine of the
// maximum slope. At 45 degrees the limit is about 0.707: a level floor gives 1 and passes, a 60
// degree ramp gives 0.5 and fails. Winding counts, since a triangle facing down has a negative y.
// The length test drops triangles with no area before they cause a division by zero.
bool isFloor(Vec3 a, Vec3 b, Vec3 c, float minUpY) {
    Vec3 n = cross(b - a, c - a);
    float len = n.length();
    return len > 1e-12f && n.y / len > minUpY;
}

// The twelve triangles of a box, each wound so that its normal points out.
void boxTriangles(const NavBox& box, Quat rot, float minUpY, bool walkable, Soup& soup) {
    Vec3 h = box.size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes that span the face, taken cyclically: for y (1) they are z (2) and x (0).
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 outward;
            outward[axis] = sign;
            Vec3 quad[4];
            // The corners go round the edge of the face, so the triangles 0-1-2 and 0-2-3 share a
            // diagonal and cover it without overlap.
            const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                Vec3 local;
                local[axis] = sign * h[axis];
                local[u] = us[i] * h[u];
                local[v] = vs[i] * h[v];
                quad[i] = box.centre + rot * local;
            }
            Vec3 worldOut = rot * outward;
            for (int t = 0; t < 2; ++t) {
                Vec3 a = quad[0], b = quad[1 + t], c = quad[2 + t];
                // The corner order suits only one of the two signs, so a triangle whose normal
                // points into the box has two corners swapped. Without this, isFloor could take an
                // underside for a floor.
                if (dot(cross(b - a, c - a), worldOut) < 0) std::swap(b, c);
                // Faces that are not floor are still added, as null area, because they must block
                // the space they occupy. The test uses rotated corners, so whichever face ends up
                // on top can be the floor.
                bool floor = walkable && isFloor(a, b, c, minUpY);
                soup.add(a, b, c, floor ? RC_WALKABLE_AREA : RC_NULL_AREA);
            }
        }
    }
}

struct Grid {
    // Left unset until sizeGrid fills them from the level's bounds.
    float bmin[3], bmax[3];
    int width = 0, depth = 0;
};

// A box's surfaces alone leave its inside hollow, and a tall box would then
// hold a floor of its own. Fill each column whose centre the box covers from
// its bottom to its top; the rasterized surfaces cover the partial columns at
// its edges.
void fillBox(rcContext* ctx, rcHeightfield& hf, const Grid& g, const NavBox& box, Quat rot, int mergeThr) {
    Vec3 h = box.size * 0.5f;
    // The conjugate is the inverse only for a unit quaternion, so callers must pass a normalized
    // rotation. With it, the vertical line is tested in the box's own axes, where the box is a
    // plain range on each axis.
    Quat inv = rot.conjugate();
    Vec3 dir = inv * Vec3::up();
    Vec3 lo = box.centre, hi = box.centre;
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the sign on x, y and z, which visits all eight corners and
        // gives the box's world bounds.
        Vec3 c = box.centre + rot * Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    // Clamping matters at the far edge: in a level 10 m wide, a box ending at 10 m gives cell 50,
    // while the last cell is 49.
    int x0 = std::max(0, static_cast<int>(std::floor((lo.x - g.bmin[0]) / kCellSize)));
    int x1 = std::min(g.width - 1, static_cast<int>(std::floor((hi.x - g.bmin[0]) / kCellSize)));
    int z0 = std::max(0, static_cast<int>(std::floor((lo.z - g.bmin[2]) / kCellSize)));
    int z1 = std::min(g.depth - 1, static_cast<int>(std::floor((hi.z - g.bmin[2]) / kCellSize)));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            Vec3 p{g.bmin[0] + (x + 0.5f) * kCellSize, 0, g.bmin[2] + (z + 0.5f) * kCellSize};
            Vec3 o = inv * (p - box.centre);
            // Narrows the range of t for which the line is inside the box, one axis at a time. An
            // empty range, with t0 above t1, means that the column's centre misses the box.
            float t0 = -1e30f, t1 = 1e30f;
            for (int k = 0; k < 3 && t0 <= t1; ++k) {
                // The line runs parallel to this pair of faces, so dividing would blow up. It is
                // either between them for its whole length or misses the box, which is recorded as
                // an empty range.
                if (std::abs(dir[k]) < 1e-9f) {
                    if (std::abs(o[k]) > h[k]) t0 = 1, t1 = 0;
                    continue;
                }
                // For an unrotated box centred at y = 1 and 2 m tall, o.y is -1 and h.y is 1, so a
                // = 0 and b = 2: the column is filled from 0 to 2 m, which is spans 0 to 20 when
                // the grid starts at 0.
                float a = (-h[k] - o[k]) / dir[k], b = (h[k] - o[k]) / dir[k];
                t0 = std::max(t0, std::min(a, b));
                t1 = std::min(t1, std::max(a, b));
            }
            if (t0 > t1) continue;
            // The line runs straight up through p, whose y is 0, so t is the world height.
            int smin = static_cast<int>(std::floor((t0 - g.bmin[1]) / kCellHeight));
            int smax = static_cast<int>(std::ceil((t1 - g.bmin[1]) / kCellHeight));
            // Keeps the span inside the range Recast can store and at least one cell high, however
            // thin the box is.
            smin = std::clamp(smin, 0, RC_SPAN_MAX_HEIGHT - 1);
            smax = std::clamp(smax, smin + 1, RC_SPAN_MAX_HEIGHT);
            // The null area does not erase the floor on top of a walkable box: when spans merge
            // with tops within mergeThr, Recast keeps the larger area value, and RC_WALKABLE_AREA
            // is the largest.
            rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                      RC_NULL_AREA, mergeThr);
        }
    }
}

// A walkable span merges with a solid one it touches, and when their tops lie
// within a climb of each other Recast keeps it walkable, so an obstacle lower
// than a step would become floor. Obstacles go into a heightfield of their own
// too, and any span whose top lies inside an obstacle is taken off the floor.
void clearObstacleTops(rcHeightfield& hf, const rcHeightfield& obstacles) {
    // Both height fields must share one grid, since the same index has to mean the same column in
    // each.
    for (int i = 0; i < hf.width * hf.height; ++i) {
        for (rcSpan* s = hf.spans[i]; s; s = s->next) {
            if (s->area == RC_NULL_AREA) continue;
            for (const rcSpan* o = obstacles.spans[i]; o; o = o->next) {
                // An obstacle filling 0 to 3 clears a span whose top is at 2 or 3, while a floor
                // above it with its top at 20 stays walkable.
                if (s->smax >= o->smin && s->smax <= o->smax) {
                    s->area = RC_NULL_AREA;
                    break;
                }
            }
        }
    }
}

// Returns the first problem found, or an empty string. The later steps rely on these checks and do
// not repeat them.
std::string validate(const NavBakeInput& in) {
    const NavBakeSettings& s = in.settings;
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too.
    if (!(s.agentRadius > 0) || !std::isfinite(s.agentRadius))
        return format("agent radius must be positive, got %g", s.agentRadius);
    if (!(s.agentHeight > 0) || !std::isfinite(s.agentHeight))
        return format("agent height must be positive, got %g", s.agentHeight);
    if (!(s.agentClimb >= 0) || !std::isfinite(s.agentClimb))
        return format("agent climb must be 0 or more, got %g", s.agentClimb);
    // Staying below 90 degrees keeps the cosine used as the floor limit above zero. NaN and
    // infinity fail the range test, so no separate check is needed.
    if (!(s.maxSlope >= 0 && s.maxSlope < 90))
        return format("maximum slope must be in [0, 90) degrees, got %g", s.maxSlope);
    for (size_t i = 0; i < in.boxes.size(); ++i) {
        const NavBox& b = in.boxes[i];
        std::string who = itemName("box", i, b.name);
        if (!finite(b.centre)) return who + ": centre is not a finite point " + vec(b.centre);
        if (!finite(b.size) || !(b.size.x > 0 && b.size.y > 0 && b.size.z > 0))
            return who + ": size must be positive in every axis, got " + vec(b.size);
        const Quat& q = b.rotation;
        float qq = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        // Only a length near zero is refused, because it has no direction to normalize. Other
        // lengths are accepted and normalized in gatherTriangles.
        if (!std::isfinite(qq) || qq < 1e-8f)
            return who + format(": rotation (%g, %g, %g, %g) is not a rotation", q.x, q.y, q.z, q.w);
    }
    for (size_t i = 0; i < in.meshes.size(); ++i) {
        const NavTriangleMesh& m = in.meshes[i];
        std::string who = itemName("mesh", i, m.name);
        if (m.indices.size() % 3 != 0)
            return who + format(": %zu indices do not make whole triangles", m.indices.size());
        for (size_t v = 0; v < m.vertices.size(); ++v)
            if (!finite(m.vertices[v]))
                return who + format(": vertex %zu is not a finite point ", v) + vec(m.vertices[v]);
        for (size_t k = 0; k < m.indices.size(); ++k) {
            int idx = m.indices[k];
            // gatherTriangles uses the indices without a bounds check, so a bad one has to be
            // stopped here.
            if (idx < 0 || static_cast<size_t>(idx) >= m.vertices.size())
                return who + format(": index %zu (triangle %zu) is %d, outside the %zu vertices", k, k / 3,
                                    idx, m.vertices.size());
        }
    }
    return "";
}

// The level as triangles: everything (floors marked walkable) and the
// obstacles alone, with each box's rotation as it was read.
struct Level {
    Soup all, obstacles;
    std::vector<Quat> rotations;  // of in.boxes, in order
};

Level gatherTriangles(const NavBakeInput& in, float minUpY) {
    Level level;
    level.rotations.reserve(in.boxes.size());
    for (const NavBox& b : in.boxes) {
        // Normalized once and kept, so that boxTriangles and fillBox work with exactly the same
        // rotation.
        level.rotations.push_back(b.rotation.normalized());
        bool walkable = b.surface == NavSurface::Walkable;
        boxTriangles(b, level.rotations.back(), minUpY, walkable, level.all);
        // Obstacles are in both soups: in the first they block space, in the second they mark
        // where clearObstacleTops must remove floor.
        if (!walkable) boxTriangles(b, level.rotations.back(), minUpY, false, level.obstacles);
    }
    for (const NavTriangleMesh& m : in.meshes) {
        bool walkable = m.surface == NavSurface::Walkable;
        for (size_t k = 0; k + 2 < m.indices.size(); k += 3) {
            Vec3 a = m.vertices[m.indices[k]], b = m.vertices[m.indices[k + 1]],
                 c = m.vertices[m.indices[k + 2]];
            bool floor = walkable && isFloor(a, b, c, minUpY);
            level.all.add(a, b, c, floor ? RC_WALKABLE_AREA : RC_NULL_AREA);
            if (!walkable) level.obstacles.add(a, b, c, RC_NULL_AREA);
        }
    }
    return level;
}

// The cell grid over the whole level; an error when it is too large.
std::string sizeGrid(const Soup& all, Grid& g) {
    // Reads the first vertex without checking that there is one; the caller has already returned
    // if the level holds no floor triangle.
    rcCalcBounds(all.verts.data(), static_cast<int>(all.verts.size() / 3), g.bmin, g.bmax);
    rcCalcGridSize(g.bmin, g.bmax, kCellSize, &g.width, &g.depth);
    float spanX = g.bmax[0] - g.bmin[0], spanY = g.bmax[1] - g.bmin[1], spanZ = g.bmax[2] - g.bmin[2];
    if (g.width > kMaxGridCells || g.depth > kMaxGridCells)
        return format("level too large: %.1f x %.1f m is %d x %d cells of %g m, at most %d x %d", spanX,
                      spanZ, g.width, g.depth, kCellSize, kMaxGridCells, kMaxGridCells);
    // Recast stores span heights in a few bits, so a taller level would have its upper parts
    // clamped to the same height.
    if (spanY / kCellHeight >= RC_SPAN_MAX_HEIGHT)
        return format("level too large: %.1f m from lowest to highest point, at most %.1f m", spanY,
                      (RC_SPAN_MAX_HEIGHT - 1) * kCellHeight);
    // Recast rounds to the nearest cell, so a level only 0.05 m wide comes out as 0 cells and
    // still needs one.
    g.width = std::max(g.width, 1);
    g.depth = std::max(g.depth, 1);
    return "";
}

// The agent in cells of the grid.
struct AgentCells {
    // Rounded so that the agent is never taken to be more able than it is: height and radius go
    // up, climb goes down. A height of 1.75 m becomes 18 cells, a climb of 0.25 m becomes 2 and a
    // radius of 0.3 m becomes 2.
    int height, climb, radius;
    explicit AgentCells(const NavBakeSettings& s)
        : height(static_cast<int>(std::ceil(s.agentHeight / kCellHeight))),
          climb(static_cast<int>(std::floor(s.agentClimb / kCellHeight))),
          radius(static_cast<int>(std::ceil(s.agentRadius / kCellSize))) {}
};

std::string failed(const BakeContext& ctx, const char* step) {
    std::string e = std::string("navigation bake failed while ") + step;
    if (!ctx.lastError.empty()) e += ": " + ctx.lastError;
    return e;
}

using Heightfield = std::unique_ptr<rcHeightfield, HeightfieldDeleter>;
using PolyMesh = std::unique_ptr<rcPolyMesh, PolyMeshDeleter>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, DetailDeleter>;

// The level rasterized, boxes filled, filtered for the agent, with the tops
// of obstacles taken out of the walkable spans.
std::string rasterize(BakeContext& ctx, const NavBakeInput& in, const Level& level, const Grid& g,
                      const AgentCells& agent, Heightfield& hf) {
    hf.reset(rcAllocHeightfield());
    // Needed only until the obstacle tops are cleared, so it is freed on return, while hf goes
    // back to the caller.
    Heightfield obstacleHf(rcAllocHeightfield());
    if (!hf || !obstacleHf ||
        !rcCreateHeightfield(&ctx, *hf, g.width, g.depth, g.bmin, g.bmax, kCellSize, kCellHeight) ||
        !rcCreateHeightfield(&ctx, *obstacleHf, g.width, g.depth, g.bmin, g.bmax, kCellSize, kCellHeight))
        return failed(ctx, "creating the height field");
    const Soup& all = level.all;
    const Soup& obstacles = level.obstacles;
    if (!rcRasterizeTriangles(&ctx, all.verts.data(), static_cast<int>(all.verts.size() / 3), all.tris.data(),
                              all.areas.data(), all.triangleCount(), *hf, agent.climb))
        return failed(ctx, "rasterizing the level");
    if (!rcRasterizeTriangles(&ctx, obstacles.verts.data(), static_cast<int>(obstacles.verts.size() / 3),
                              obstacles.tris.data(), obstacles.areas.data(), obstacles.triangleCount(),
                              *obstacleHf, agent.climb))
        return failed(ctx, "rasterizing the obstacles");
    // Only boxes are filled. Triangle meshes contribute just their surfaces, as they need not
    // enclose a volume.
    for (size_t i = 0; i < in.boxes.size(); ++i) {
        fillBox(&ctx, *hf, g, in.boxes[i], level.rotations[i], agent.climb);
        if (in.boxes[i].surface == NavSurface::Obstacle)
            fillBox(&ctx, *obstacleHf, g, in.boxes[i], level.rotations[i], agent.climb);
    }

    // This filter makes a blocked span walkable when it is within a climb above a walkable one. It
    // must therefore run before clearObstacleTops, or low obstacles would become floor again. The
    // next two remove spans beside a drop greater than the climb and spans without headroom for
    // the agent.
    rcFilterLowHangingWalkableObstacles(&ctx, agent.climb, *hf);
    rcFilterLedgeSpans(&ctx, agent.height, agent.climb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, agent.height, *hf);
    clearObstacleTops(*hf, *obstacleHf);
    return "";
}

// From the filtered height field (freed on the way) to polygons and their
// detail mesh.
std::string buildPolygons(BakeContext& ctx, const NavBakeSettings& s, const AgentCells& agent, Heightfield hf,
                          PolyMesh& pmesh, DetailMesh& dmesh) {
    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, agent.height, agent.climb, *hf, *chf))
        return failed(ctx, "compacting the height field");
    // The compact form has all that the later steps need, so the large height field is released
    // before they allocate more.
    hf.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so that paths can
    // treat the agent as a point. It has to come before the distance field and regions, which are
    // built from what is left.
    if (!rcErodeWalkableArea(&ctx, agent.radius, *chf)) return failed(ctx, "eroding by the agent radius");
    if (!rcBuildDistanceField(&ctx, *chf)) return failed(ctx, "building the distance field");
    // The 0 is the border size: no cells are set aside for neighbouring tiles, since the level is
    // one tile.
    if (!rcBuildRegions(&ctx, *chf, 0, kRegionMinSize * kRegionMinSize, kRegionMergeSize * kRegionMergeSize))
        return failed(ctx, "building regions");

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset ||
        !rcBuildContours(&ctx, *chf, kEdgeMaxError, static_cast<int>(kEdgeMaxLength / kCellSize), *cset))
        return failed(ctx, "tracing contours");
    pmesh.reset(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, kVertsPerPoly, *pmesh))
        return failed(ctx, "building polygons");
    // Recast does not treat an empty result as a failure, so it is caught here, where the agent's
    // size can be named as the cause.
    if (pmesh->npolys == 0)
        return format(
            "no walkable area: every floor is narrower than the agent (radius %g m), lower than its "
            "height (%g m) or smaller than %g m across",
            s.agentRadius, s.agentHeight, kRegionMinSize * kCellSize);
    dmesh.reset(rcAllocPolyMeshDetail());
    // Heights are sampled every 6 x 0.2 = 1.2 m, and the detail surface may stray from the height
    // field by 1 x 0.1 = 0.1 m.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, kDetailSampleDistance * kCellSize,
                                         kDetailSampleMaxError * kCellHeight, *dmesh))
        return failed(ctx, "building the detail mesh");
    return "";
}

// The polygons packed as Detour's mesh data (allocated with dtAlloc), every
// polygon walkable.
std::string pack(BakeContext& ctx, const NavBakeSettings& s, rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh,
                 unsigned char*& data, int& size) {
    // Vertex indices are 16 bits wide and 0xffff marks an unused polygon slot, so it cannot also
    // be a vertex.
    if (pmesh.nverts >= 0xffff)
        return format("level too large: %d mesh vertices, at most %d", pmesh.nverts, 0xfffe);
    // Polygons start with no flags, and the default query filter rejects those.
    for (int i = 0; i < pmesh.npolys; ++i) pmesh.flags[i] = kNavWalkFlag;

    // Zeroed so that fields not set below, such as off-mesh links and the tile position, mean none
    // and tile 0, 0.
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = pmesh.flags;
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    // These three are in metres, as the settings give them, unlike the cell counts in AgentCells
    // used for the bake.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = kCellSize;
    params.ch = kCellHeight;
    params.buildBvTree = true;

    if (!dtCreateNavMeshData(&params, &data, &size)) return failed(ctx, "packing the navigation mesh");
    return "";
}

}  // namespace

// Order matters, as each byte is mixed in before the multiplication, which wraps at 64 bits.
// Passing the previous result as h chains several blocks into one hash; a size of 0 returns h
// unchanged.
uint64_t hashBytes(const void* data, size_t size, uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// Any new constant or setting that affects the bake must be added here, or a changed bake would
// keep its old stamp. Names are left out because they appear only in error messages, so renaming a
// box does not change the stamp.
uint64_t bakeStamp(const NavBakeInput& in) {
    // Raise when the bake would make something else of the same input.
    constexpr int kFormat = 1;
    uint64_t h = 0xcbf29ce484222325ull;
    // Values go in one at a time rather than as whole structs, whose padding bytes may differ
    // between equal inputs.
    auto add = [&h](const auto& v) { h = hashBytes(&v, sizeof v, h); };
    auto addVec = [&](Vec3 v) { add(v.x), add(v.y), add(v.z); };
    add(kFormat);
    add(static_cast<int>(DT_NAVMESH_VERSION));
    for (float f : {kCellSize, kCellHeight, kEdgeMaxLength, kEdgeMaxError, kDetailSampleDistance,
                    kDetailSampleMaxError})
        add(f);
    for (int i : {kMaxGridCells, kRegionMinSize, kRegionMergeSize, kVertsPerPoly}) add(i);
    const NavBakeSettings& s = in.settings;
    for (float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.maxSlope}) add(f);
    // Each list is preceded by its length, so that values moving from one list to the next cannot
    // produce the same byte sequence.
    add(in.boxes.size());
    for (const NavBox& b : in.boxes) {
        addVec(b.centre);
        addVec(b.size);
        for (float f : {b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w}) add(f);
        add(static_cast<int>(b.surface));
    }
    add(in.meshes.size());
    for (const NavTriangleMesh& m : in.meshes) {
        add(m.vertices.size());
        for (Vec3 v : m.vertices) addVec(v);
        add(m.indices.size());
        if (!m.indices.empty()) h = hashBytes(m.indices.data(), m.indices.size() * sizeof(int), h);
        add(static_cast<int>(m.surface));
    }
    return h;
}

// Runs the checks that open a bake, without baking. An empty result does not promise success: the
// level may still be too large or have no usable floor.
std::string checkBakeInput(const NavBakeInput& in) {
    return validate(in);
}

// On any error, out keeps what it held before, because it is changed only after the last step has
// succeeded.
std::string bakeNavMeshData(const NavBakeInput& in, NavMeshData& out) {
    if (std::string err = validate(in); !err.empty()) return err;
    const NavBakeSettings& s = in.settings;
    const Level level = gatherTriangles(in, std::cos(s.maxSlope * kDegToRad));
    bool anyFloor = false;
    // Stops before the costly steps when nothing can be floor, and also ensures that the bounds
    // are computed from at least one triangle.
    for (unsigned char a : level.all.areas) anyFloor |= a == RC_WALKABLE_AREA;
    if (!anyFloor)
        return format(
            "no walkable geometry: no box or mesh marked walkable has an upward face within %g degrees",
            s.maxSlope);

    Grid g;
    if (std::string err = sizeGrid(level.all, g); !err.empty()) return err;
    const AgentCells agent(s);
    BakeContext ctx;
    Heightfield hf;
    if (std::string err = rasterize(ctx, in, level, g, agent, hf); !err.empty()) return err;
    PolyMesh pmesh;
    DetailMesh dmesh;
    // The height field is moved in because buildPolygons frees it partway through; hf is empty
    // afterwards.
    if (std::string err = buildPolygons(ctx, s, agent, std::move(hf), pmesh, dmesh); !err.empty()) return err;
    unsigned char* data = nullptr;
    int size = 0;
    if (std::string err = pack(ctx, s, *pmesh, *dmesh, data, size); !err.empty()) return err;
    // The new buffer came from dtAlloc inside Detour, so out can take it over directly and later
    // free it as its own.
    dtFree(out.data_);
    out.data_ = data;
    out.size_ = size;
    out.polygons_ = pmesh->npolys;
    return "";
}

}  // namespace hh::detail
