// Level geometry to Detour navigation mesh data (a single tile), by Recast.
// Private to the Detour back end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/nav/NavWorld.h"

namespace hh::detail {

// Polygon flag every baked polygon carries; the worlds' query filters include it.
constexpr unsigned short kNavWalkFlag = 1;

// Tile data as dtCreateNavMeshData made it (allocated with dtAlloc).
class NavMeshData {
  public:
    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData();

    unsigned char* data() const { return data_; }
    int size() const { return size_; }
    int polygons() const { return polygons_; }
    // Hands the buffer over (to dtNavMesh with DT_TILE_FREE_DATA).
    unsigned char* release();
    // A copy of mesh data read back from a cache; false when it is too
    // short to hold a mesh header or Detour's magic and version do not match.
    bool adopt(const char* bytes, int size);

  private:
    friend std::string bakeNavMeshData(const NavBakeInput&, NavMeshData&);
    unsigned char* data_ = nullptr;
    int size_ = 0;
    int polygons_ = 0;
};

// A 64-bit stamp of everything a bake's result depends on: this code's
// format version and its grid constants, the library's data version, the
// settings, and every box and mesh (not their names, which only errors
// show). Two inputs with one stamp bake the same mesh.
uint64_t bakeStamp(const NavBakeInput& input);
// FNV-1a over bytes, continuing from `h`.
uint64_t hashBytes(const void* data, size_t size, uint64_t h = 0xcbf29ce484222325ull);

// The checks bakeNavMeshData makes before it bakes: "" or why it would refuse.
std::string checkBakeInput(const NavBakeInput& input);

// Fills `out` and returns "" on success; otherwise returns why, naming the
// offending box or mesh by index and name.
std::string bakeNavMeshData(const NavBakeInput& input, NavMeshData& out);

}  // namespace hh::detail
