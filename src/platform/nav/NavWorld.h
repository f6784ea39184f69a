// Navigation: a walkable mesh baked from level geometry, queries on it, and a
// crowd of agents that walk it.
//
// Units: positions, sizes and distances in scene units (metres), time in
// seconds, speeds in metres per second, accelerations in metres per second
// squared, angles in degrees. Frame as in Math.h: y up, z forward, x right.
//
// Ownership: the world owns its mesh and its agents. Bake input is read during
// bake() and not kept. Agents are named by NavAgentId values; an id is never
// reused within one world, so a stale id is harmless: operations on it do
// nothing and return false (or an empty result).
//
// Threads: call everything from the main loop, update() once per frame. The
// Detour world bakes a changed level on a thread of its own (see rebake),
// which touches nothing but its own copy of the input and its result.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace hh {

// What a piece of bake geometry means to the agents.
enum class NavSurface {
    Walkable,  // its upward faces, up to the slope limit, are floor
    Obstacle,  // solid: it blocks, and its top is never floor, however low it is
};

// A solid box. Doors are simply not passed in, so agents walk through them.
struct NavBox {
    Vec3 centre;
    Vec3 size{1, 1, 1};  // full edge lengths along the box's own axes; each > 0
    Quat rotation;       // need not be normalised, but not zero
    NavSurface surface = NavSurface::Walkable;
    std::string name;  // shown in error messages (an object path, say); may be empty
};

// A triangle soup in world space. A triangle (a, b, c) faces up when
// cross(b - a, c - a).y > 0: clockwise seen from above, the front-face winding
// of this left-handed frame. Only up-facing triangles of a walkable mesh are
// floor. An obstacle mesh blocks where its surfaces are; unlike a box, a
// hollow closed mesh is not filled.
struct NavTriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle, each in [0, vertices.size())
    NavSurface surface = NavSurface::Walkable;
    std::string name;
};

// The agent the mesh is baked for: floors narrower than twice the radius or
// lower than the height are left out, steps up to `climb` are walked over.
struct NavBakeSettings {
    float agentRadius = 0.4f;  // > 0
    float agentHeight = 1.8f;  // > 0
    float agentClimb = 0.4f;   // >= 0
    float maxSlope = 45.0f;    // degrees, in [0, 90)
};

struct NavBakeInput {
    std::vector<NavBox> boxes;
    std::vector<NavTriangleMesh> meshes;
    NavBakeSettings settings;
};

struct NavBakeResult {
    bool ok = false;
    std::string error;  // why the bake failed; empty when ok
    int polygons = 0;   // polygons of the baked mesh
    float milliseconds = 0;
};

struct NavPath {
    bool found = false;        // both ends lie near the mesh and a path was computed
    bool complete = false;     // the path ends at `to` (snapped), not at the nearest reachable point
    float length = 0;          // along `points`, metres
    std::vector<Vec3> points;  // corners from the snapped start to the path's end
};

using NavAgentId = int;
constexpr NavAgentId kNoNavAgent = -1;

struct NavAgentParams {
    Vec3 position;              // feet; snapped to the mesh within kNavAgentSnap
    float radius = 0.4f;        // (0, kNavMaxAgentRadius]; wider than the baked radius brushes walls
    float height = 1.8f;        // > 0
    float speed = 3.5f;         // top speed, >= 0
    float acceleration = 8.0f;  // > 0
    float yawDegrees = 0;       // facing until the agent first moves
};

struct NavAddResult {
    NavAgentId id = kNoNavAgent;
    std::string error;  // why no agent was made (the crowd is full, no mesh there...)
    bool ok() const { return id != kNoNavAgent; }

    static NavAddResult made(NavAgentId id) {
        NavAddResult r;
        r.id = id;
        return r;
    }
    static NavAddResult failed(std::string why) {
        NavAddResult r;
        r.error = std::move(why);
        return r;
    }
};

// A snapshot of one agent, valid until the next call that changes the world.
struct NavAgentState {
    Vec3 position;  // feet, on the mesh
    Vec3 velocity;
    // Facing: 0 = +z, 90 = +x, in [0, 360). Follows the velocity while the agent
    // walks; keeps the last value while it stands (or creeps, below a tenth of
    // its top speed, as at the end of an arrival).
    float yawDegrees = 0;
    float speed = 0;  // the top speed set, not the current one
    bool hasDestination = false;
    Vec3 destination;          // the snapped destination (the point it walks to)
    bool isStopped = false;    // halted by the stop flag; the destination is kept
    bool hasPath = false;      // a path to the destination is known
    bool pathPending = false;  // a path is being computed (a few frames when many agents ask at once)
    bool pathPartial = false;  // the destination is unreachable: it walks to the nearest reachable point
};

// How far from an agent's given position the mesh is searched when placing or
// warping it (half extents of a box round the point).
constexpr Vec3 kNavAgentSnap{2.0f, 2.0f, 2.0f};
// Default search box for path query ends.
constexpr Vec3 kNavQuerySnap{1.0f, 2.0f, 1.0f};
constexpr float kNavMaxAgentRadius = 1.0f;

class NavWorld {
  public:
    // Agents at once: the crowd grows as agents come, up to this many, and
    // add() then reports a full crowd rather than making an agent.
    static constexpr int kMaxAgents = 512;

    virtual ~NavWorld() = default;

    // Replaces the mesh with one baked from `input`. On failure the world is
    // left as it was and `error` names the offending item (its index and
    // name) or the reason (no walkable geometry, level too large). Existing
    // agents are moved to the nearest point of the new mesh and keep their
    // destinations. A 40 x 40 m house bakes in a few tens of milliseconds.
    virtual NavBakeResult bake(const NavBakeInput& input) = 0;
    virtual bool hasMesh() const = 0;
    // The level changed (a collider that bakes came or went) and is now
    // `input`. Baking it takes tens of milliseconds, so a world may bake it
    // beside the game and put the new mesh in at a later update(), the same
    // number of updates later however long the bake took, so that a play
    // repeats; the agents walk on over the old mesh meanwhile. A change
    // while one is baking is baked after it. An input that fails its checks
    // is refused at once (the error says why); a bake that fails later
    // leaves the mesh as it was and its error is kept for takeRebakeError().
    virtual NavBakeResult rebake(const NavBakeInput& input) { return bake(input); }
    // The baked mesh as bytes that loadBaked() takes back, stamped with what
    // it was baked from; empty without a mesh or where the world cannot.
    virtual std::string bakedBytes() const { return {}; }
    // Puts in the mesh `bytes` hold when they were baked from exactly
    // `input` (every box, mesh and setting) by this very bake code, and are
    // whole; otherwise false, and nothing changes (the caller bakes).
    virtual bool loadBaked(const NavBakeInput& input, const std::string& bytes) {
        (void)input;
        (void)bytes;
        return false;
    }
    // A change is being baked and not yet in the mesh.
    virtual bool rebakePending() const { return false; }
    // Why the last bake beside the game failed, once; empty otherwise.
    virtual std::string takeRebakeError() { return {}; }

    // The point of the mesh nearest to `p`, among the polygons that reach into
    // the box `p` ± `halfExtents` (so it may lie a little outside the box).
    virtual std::optional<Vec3> nearestPoint(Vec3 p, Vec3 halfExtents) const = 0;
    // True when `p` lies over (or under) the mesh and within
    // `verticalTolerance` of its surface.
    virtual bool isOnMesh(Vec3 p, float verticalTolerance = 0.5f) const = 0;
    // Shortest path between the mesh points nearest `from` and `to` (each
    // searched within ± halfExtents). For checking that a level's places are
    // reachable: see NavPath::complete.
    virtual NavPath findPath(Vec3 from, Vec3 to, Vec3 halfExtents = kNavQuerySnap) const = 0;

    virtual NavAddResult addAgent(const NavAgentParams& params) = 0;
    virtual bool removeAgent(NavAgentId id) = 0;
    virtual bool hasAgent(NavAgentId id) const = 0;
    virtual int agentCount() const = 0;

    // Top speed in m/s (negative counts as 0), from the next update on.
    virtual bool setSpeed(NavAgentId id, float speed) = 0;
    // Sends the agent to the mesh point nearest `destination`. Off the mesh or
    // unreachable, it walks as near as it can get. Clears the stop flag, so a
    // halted agent walks again. False only for an unknown id or with no mesh.
    virtual bool setDestination(NavAgentId id, Vec3 destination) = 0;
    // Set: the agent halts on the spot at once (no slowing down) and keeps its
    // destination. Cleared: it walks on to that destination.
    virtual bool setStopped(NavAgentId id, bool stopped) = 0;
    // Forgets the destination and path; the agent slows to a stand.
    virtual bool resetPath(NavAgentId id) = 0;
    // Places the agent at the mesh point nearest `position` (within
    // kNavAgentSnap) with zero velocity; it then walks on to its destination
    // unless stopped. False, and nothing changes, when no mesh is near.
    virtual bool warp(NavAgentId id, Vec3 position) = 0;

    virtual std::optional<NavAgentState> agentState(NavAgentId id) const = 0;
    // Metres along the path still to walk to its end (the nearest reachable
    // point when the destination is unreachable); 0 without a destination.
    // While the path is pending or the agent is stopped this runs a search.
    virtual float remainingDistance(NavAgentId id) const = 0;

    // Moves the agents by one frame of `dt` seconds (the real frame time).
    // A dt of 0 or less does nothing.
    virtual void update(float dt) = 0;
};

}  // namespace hh
