// The engine's physics world: colliders, trigger volumes, rigid bodies, a
// capsule character controller, and ray and sphere casts.
//
// Units: positions and distances in scene units (metres), y up; rotations as
// unit quaternions; angles given in degrees where a field says so, angular
// velocities in radians per second; masses in kg; time in seconds; forces in
// newtons. Every function takes plain values from Math.h and copies what it
// needs: the caller keeps ownership of everything it passes in, and the world
// owns every body it creates until removeBody() or its own destruction.
//
// Bodies are named by BodyId. An id taken from a body that has since been
// removed never names another body: functions given a stale or empty id do
// nothing and getters return the documented default. Nothing here is called
// back during a step: the world collects its events and hands them out after
// step() returns, so the caller may create, move and remove bodies while it
// dispatches them.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hh {

// Slot index plus the slot's generation when the body was created. The
// default id is empty; generation 0 is never handed out.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool valid() const { return generation != 0; }
    constexpr explicit operator bool() const { return valid(); }
    constexpr bool operator==(const BodyId&) const = default;
};

enum class ShapeType { Box, Sphere, Capsule, Mesh };

// One collision shape, placed at `center` / `rotation` in the body's local
// frame. Object scale is not applied here: the engine bakes it into the sizes.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vec3 size{1, 1, 1};   // Box: full edge lengths, each > 0
    float radius = 0.5f;  // Sphere, Capsule: > 0
    float height = 2.0f;  // Capsule: end to end along local y, caps included;
                          // less than 2 * radius gives a sphere of that radius
    Vec3 center{};        // local offset of the shape's centre
    Quat rotation{};      // local rotation of the shape
    // Mesh (static bodies only): triangles as indices into `vertices`, in the
    // body's local frame. Copied at creation; three indices per triangle.
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;

    static ShapeDesc box(Vec3 size, Vec3 center = {}) {
        ShapeDesc s;
        s.type = ShapeType::Box;
        s.size = size;
        s.center = center;
        return s;
    }
    static ShapeDesc sphere(float radius, Vec3 center = {}) {
        ShapeDesc s;
        s.type = ShapeType::Sphere;
        s.radius = radius;
        s.center = center;
        return s;
    }
    static ShapeDesc capsule(float radius, float height, Vec3 center = {}) {
        ShapeDesc s;
        s.type = ShapeType::Capsule;
        s.radius = radius;
        s.height = height;
        s.center = center;
        return s;
    }
    static ShapeDesc mesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
        ShapeDesc s;
        s.type = ShapeType::Mesh;
        s.vertices = std::move(vertices);
        s.indices = std::move(indices);
        return s;
    }
};

// Static: never moves by itself (walls, floors). Kinematic: moved only by
// setPosition / setRotation, pushes dynamic bodies, not pushed back.
// Dynamic: moved by gravity, forces and contacts.
enum class BodyKind : uint8_t { Static, Kinematic, Dynamic };

// Number of collision layers; a body sits on one, and masks are bit sets of
// layers (bit n = layer n).
constexpr uint32_t kPhysicsLayerCount = 32;
constexpr uint32_t kAllLayers = 0xffffffffu;

struct BodyDesc {
    // One shape, or several forming one rigid compound (a door with its
    // frame). At least one. A dynamic body's centre of mass is its origin.
    std::vector<ShapeDesc> shapes;
    BodyKind kind = BodyKind::Static;
    // A trigger has no contact response: nothing collides with it, casts pass
    // through it, and it reports which non-static bodies overlap it.
    bool trigger = false;
    // A disabled body is out of the world (no collisions, no queries, no
    // events) but keeps all its settings until enabled again.
    bool enabled = true;
    Vec3 position{};
    Quat rotation{};
    float mass = 1.0f;          // kg, > 0; used while dynamic
    float linearDrag = 0.0f;    // >= 0; each step multiplies velocity by 1 / (1 + drag * dt)
    float angularDrag = 0.05f;  // >= 0; the same for the angular velocity
    bool useGravity = true;
    float friction = 0.6f;                // >= 0
    float restitution = 0.0f;             // 0..1
    uint32_t layer = 0;                   // 0 .. kPhysicsLayerCount - 1
    uint32_t collisionMask = kAllLayers;  // layers this body collides with
    // Stored and handed back untouched. Bodies that share a non-zero value
    // belong to one thing (an object's solid body, its trigger, its
    // controller) and never touch each other: the broad phase drops such
    // pairs, so no step spends time on them and no event comes of them.
    uint64_t userValue = 0;
    // Whether anything hears of this body's contacts. Touches between two
    // bodies that neither reports give no events: in a pile of crates the
    // touching pairs change every step and nobody asks.
    bool reportsContacts = true;
};

// The character controller: an upright capsule moved by sweeps, not by the
// solver. Its position is its object's position; the capsule's centre is at
// position + center.
struct ControllerDesc {
    Vec3 position{};
    float radius = 0.5f;       // > 0
    float height = 2.0f;       // end to end, caps included; at least 2 * radius (raised to it)
    Vec3 center{};             // capsule centre relative to position
    float stepOffset = 0.3f;   // highest step it climbs without being told, >= 0
    float slopeLimit = 45.0f;  // degrees from horizontal, 0..90; steeper ground acts as a wall
    float skinWidth = 0.02f;   // gap it keeps to what it touches, > 0 and below radius
    // Impulse given to a dynamic body the controller walks into, per m/s of
    // the move's velocity, in kg (impulse = velocity * pushFactor). 0 leaves
    // pushing to whoever handles the controller hits.
    float pushFactor = 0.1f;
    bool enabled = true;
    uint32_t layer = 0;
    uint32_t collisionMask = kAllLayers;
    uint64_t userValue = 0;
};

// Collision flags of one move, combinable.
enum CollisionFlags : uint32_t {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

// One collision of a controller during its last move.
struct ControllerContact {
    BodyId body;             // what it ran into
    uint64_t userValue = 0;  // that body's user value
    Vec3 point;              // contact point, world space
    Vec3 normal;             // surface normal at the point, pointing towards the controller
    Vec3 moveDirection;      // unit direction of the whole requested move
    float moveLength = 0;    // length of the whole requested move
};

enum class ForceMode {
    Force,           // N; acts over the next physics step only
    Acceleration,    // m/s^2 regardless of mass; over the next step only
    Impulse,         // N*s; changes the velocity at once
    VelocityChange,  // m/s regardless of mass; at once
};

// Events of one step. For a trigger event `a` is the trigger and `b` the body
// that entered or left it; contact events order a and b by id. Trigger
// events need real overlap of the shapes, contacts touching solid bodies
// (one of them dynamic); a controller reports its collisions as controller
// hits instead. User values travel with the ids so an event stays usable
// after its bodies are removed.
struct PhysicsEvent {
    enum Type : uint8_t { TriggerEnter, TriggerExit, ContactBegin, ContactEnd };
    Type type = TriggerEnter;
    BodyId a, b;
    uint64_t userA = 0, userB = 0;
};

struct QueryFilter {
    BodyId ignore;  // a body the query passes through
    uint32_t layerMask = kAllLayers;
    bool includeTriggers = false;  // casts and overlaps skip triggers unless set
};

struct RayHit {
    BodyId body;
    uint64_t userValue = 0;
    Vec3 point;
    Vec3 normal;         // unit surface normal, facing the ray's origin
    float distance = 0;  // from the origin along the direction
};

constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld {
  public:
    virtual ~PhysicsWorld() = default;

    // World gravity in m/s^2; (0, -9.81, 0) by default.
    virtual void setGravity(Vec3 gravity) = 0;
    virtual Vec3 gravity() const = 0;

    // Runs exactly one tick of `dt` seconds (> 0); the engine keeps the fixed
    // step accumulator. Forces added since the previous step act over this
    // one. Replaces the event list with the events of this step.
    virtual void step(float dt) = 0;
    // Many bodies were just made (a scene was built): a world may rebuild
    // its indexes of them here, once, rather than as they came.
    virtual void bodiesSettled() {}
    // Events of the last step, in a fixed order (exits left over from bodies
    // removed or disabled since the step before come first). Valid until the
    // next step().
    virtual const std::vector<PhysicsEvent>& events() const = 0;

    // --- Bodies --------------------------------------------------------------
    // Creates a body; returns an empty id and writes a message naming the bad
    // field into *error (when given) if the description is invalid.
    virtual BodyId createBody(const BodyDesc& desc, std::string* error = nullptr) = 0;
    // Removes a body or controller. If it overlapped triggers, their exits are
    // reported with the next step's events. Stale ids are ignored.
    virtual void removeBody(BodyId id) = 0;
    virtual bool contains(BodyId id) const = 0;

    virtual uint64_t userValue(BodyId id) const = 0;  // 0 for a stale id
    virtual void setUserValue(BodyId id, uint64_t value) = 0;
    virtual BodyKind kind(BodyId id) const = 0;  // Static for a stale id
    // Switches a body between kinematic and dynamic; velocities restart at
    // zero. Static bodies and controllers do not switch (returns false).
    virtual bool setKind(BodyId id, BodyKind kind) = 0;
    virtual bool isTrigger(BodyId id) const = 0;
    virtual bool isController(BodyId id) const = 0;
    // Disabled = out of the world, settings kept; works for controllers too.
    virtual void setEnabled(BodyId id, bool enabled) = 0;
    virtual bool isEnabled(BodyId id) const = 0;

    virtual void setMass(BodyId id, float kg) = 0;  // > 0
    virtual float mass(BodyId id) const = 0;
    virtual void setDrag(BodyId id, float linear, float angular) = 0;  // >= 0 each
    virtual void setUseGravity(BodyId id, bool use) = 0;
    // See BodyDesc::reportsContacts. Turned on, the contacts the body has then
    // begin with the next step.
    virtual void setReportsContacts(BodyId id, bool reports) = 0;

    // Placement. Moving a body puts it there at once (queries see it before
    // the next step); a controller moved this way is teleported, with no
    // sweep and no hits. Controllers ignore rotations.
    virtual void setPosition(BodyId id, Vec3 position) = 0;
    virtual Vec3 position(BodyId id) const = 0;
    virtual void setRotation(BodyId id, Quat rotation) = 0;
    virtual Quat rotation(BodyId id) const = 0;
    // Both at once, as setPosition then setRotation, with the body's bounds
    // worked out once.
    virtual void setPose(BodyId id, Vec3 position, Quat rotation) {
        setPosition(id, position);
        setRotation(id, rotation);
    }

    // m/s. For a controller: the distance its last move made over that move's
    // dt. Setting applies to dynamic bodies only.
    virtual void setLinearVelocity(BodyId id, Vec3 velocity) = 0;
    virtual Vec3 linearVelocity(BodyId id) const = 0;
    virtual void setAngularVelocity(BodyId id, Vec3 radiansPerSecond) = 0;
    virtual Vec3 angularVelocity(BodyId id) const = 0;

    // Forces act on enabled dynamic bodies only and wake them.
    virtual void addForce(BodyId id, Vec3 force, ForceMode mode = ForceMode::Force) = 0;
    // At a world point: also turns the body.
    virtual void addForceAtPosition(BodyId id, Vec3 force, Vec3 point, ForceMode mode = ForceMode::Force) = 0;
    virtual void addTorque(BodyId id, Vec3 torque, ForceMode mode = ForceMode::Force) = 0;
    virtual bool isSleeping(BodyId id) const = 0;
    // Appends every enabled dynamic body that is not sleeping after the last
    // step: the only ones the step may have moved.
    virtual void appendAwakeBodies(std::vector<BodyId>& out) const = 0;

    // --- Character controller -----------------------------------------------
    // A controller is a body: its id works with position, enable, events and
    // queries, and triggers report it.
    virtual BodyId createController(const ControllerDesc& desc, std::string* error = nullptr) = 0;
    // Moves by `displacement` (scene units) as far as the world allows:
    // climbs steps up to stepOffset, slides along walls and slopes, does not
    // climb slopes steeper than slopeLimit, pushes dynamic bodies it walks
    // into. `dt` (seconds, > 0) only turns the distance made into the
    // velocity. Returns the collision flags; a disabled controller does not
    // move and returns CollisionNone.
    virtual uint32_t move(BodyId id, Vec3 displacement, float dt) = 0;
    virtual uint32_t collisionFlags(BodyId id) const = 0;  // of the last move
    // The last move touched walkable ground below.
    virtual bool isGrounded(BodyId id) const = 0;
    // Collisions of the last move, in the order they happened; valid until
    // the next move of that controller.
    virtual const std::vector<ControllerContact>& controllerHits(BodyId id) const = 0;
    // Changes the capsule height, raised to at least 2 * radius, about the
    // capsule's centre: the position does not change. A shorter capsule then
    // falls onto the ground with the next moves; a taller one is pushed out
    // of the floor by the next move. Growing needs room for the whole growth
    // above; without it nothing changes and false is returned.
    virtual bool setControllerHeight(BodyId id, float height) = 0;
    virtual float controllerHeight(BodyId id) const = 0;
    virtual float controllerRadius(BodyId id) const = 0;

    // --- Queries --------------------------------------------------------------
    // First body along the ray, within maxDistance (may be kInfiniteDistance).
    // A body with a shape that contains the origin is not reported (a ray from
    // the camera inside the player's capsule reaches what is in front).
    virtual std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                                          const QueryFilter& filter = {}) const = 0;
    // Rays from one origin along each of `directions` (unit length), each
    // within a finite maxDistance: what raycast answers for each, in order.
    // A world may answer them together, looking once at what lies near.
    virtual std::vector<std::optional<RayHit>> raycastFan(Vec3 origin, std::span<const Vec3> directions,
                                                          float maxDistance,
                                                          const QueryFilter& filter = {}) const {
        std::vector<std::optional<RayHit>> hits;
        hits.reserve(directions.size());
        for (Vec3 d : directions) hits.push_back(raycast(origin, d, maxDistance, filter));
        return hits;
    }
    // A sphere of `radius` swept from `origin`; the same filter as raycast
    // (a body containing the centre at the start is skipped). `distance` is
    // how far the centre travelled.
    virtual std::optional<RayHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                             const QueryFilter& filter = {}) const = 0;
    // Every enabled body whose shapes overlap the sphere, in id order.
    virtual std::vector<BodyId> overlapSphere(Vec3 center, float radius,
                                              const QueryFilter& filter = {}) const = 0;
};

// --- Description checks ---------------------------------------------------------
// Both worlds run these in create*; a scene loader may call them first to fail
// at load. They return "" for a good description, else one message naming
// the field (the caller adds the file and object path).

namespace physics_detail {
inline bool finite(float v) {
    return std::isfinite(v);
}
inline bool finite(Vec3 v) {
    return finite(v.x) && finite(v.y) && finite(v.z);
}
inline std::string str(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
inline std::string str(Vec3 v) {
    return "(" + str(v.x) + ", " + str(v.y) + ", " + str(v.z) + ")";
}
}  // namespace physics_detail

inline std::string checkShapeDesc(const ShapeDesc& s, bool staticBody) {
    using namespace physics_detail;
    if (!finite(s.center)) return "center must be finite, got " + str(s.center);
    Quat q = s.rotation;
    if (!finite(q.x) || !finite(q.y) || !finite(q.z) || !finite(q.w) ||
        q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w < 1e-12f)
        return "rotation must be a finite, non-zero quaternion";
    switch (s.type) {
        case ShapeType::Box:
            if (!finite(s.size) || s.size.x <= 0 || s.size.y <= 0 || s.size.z <= 0)
                return "box size must be positive, got " + str(s.size);
            return "";
        case ShapeType::Sphere:
            if (!finite(s.radius) || s.radius <= 0)
                return "sphere radius must be positive, got " + str(s.radius);
            return "";
        case ShapeType::Capsule:
            if (!finite(s.radius) || s.radius <= 0)
                return "capsule radius must be positive, got " + str(s.radius);
            if (!finite(s.height) || s.height < 0)
                return "capsule height must not be negative, got " + str(s.height);
            return "";
        case ShapeType::Mesh:
            if (!staticBody) return "a triangle mesh needs a static body";
            if (s.indices.empty() || s.indices.size() % 3 != 0)
                return "mesh needs three indices per triangle, got " + std::to_string(s.indices.size());
            for (size_t i = 0; i < s.vertices.size(); ++i)
                if (!finite(s.vertices[i])) return "mesh vertex " + std::to_string(i) + " is not finite";
            for (size_t i = 0; i < s.indices.size(); ++i)
                if (s.indices[i] >= s.vertices.size())
                    return "mesh index " + std::to_string(i) + " is " + std::to_string(s.indices[i]) +
                           ", past the " + std::to_string(s.vertices.size()) + " vertices";
            return "";
    }
    return "unknown shape type";
}

inline std::string checkBodyDesc(const BodyDesc& d) {
    using namespace physics_detail;
    if (d.shapes.empty()) return "a body needs at least one shape";
    for (size_t i = 0; i < d.shapes.size(); ++i) {
        std::string e = checkShapeDesc(d.shapes[i], d.kind == BodyKind::Static);
        if (!e.empty()) return "shape " + std::to_string(i) + ": " + e;
    }
    if (!finite(d.position)) return "position must be finite, got " + str(d.position);
    Quat q = d.rotation;
    if (!finite(q.x) || !finite(q.y) || !finite(q.z) || !finite(q.w) ||
        q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w < 1e-12f)
        return "rotation must be a finite, non-zero quaternion";
    if (!finite(d.mass) || d.mass <= 0) return "mass must be positive, got " + str(d.mass);
    if (!finite(d.linearDrag) || d.linearDrag < 0)
        return "linear drag must not be negative, got " + str(d.linearDrag);
    if (!finite(d.angularDrag) || d.angularDrag < 0)
        return "angular drag must not be negative, got " + str(d.angularDrag);
    if (!finite(d.friction) || d.friction < 0) return "friction must not be negative, got " + str(d.friction);
    if (!finite(d.restitution) || d.restitution < 0 || d.restitution > 1)
        return "restitution must be within 0..1, got " + str(d.restitution);
    if (d.layer >= kPhysicsLayerCount)
        return "layer must be within 0.." + std::to_string(kPhysicsLayerCount - 1) + ", got " +
               std::to_string(d.layer);
    return "";
}

inline std::string checkControllerDesc(const ControllerDesc& d) {
    using namespace physics_detail;
    if (!finite(d.position)) return "position must be finite, got " + str(d.position);
    if (!finite(d.center)) return "center must be finite, got " + str(d.center);
    if (!finite(d.radius) || d.radius <= 0) return "radius must be positive, got " + str(d.radius);
    if (!finite(d.height) || d.height < 0) return "height must not be negative, got " + str(d.height);
    if (!finite(d.stepOffset) || d.stepOffset < 0)
        return "step offset must not be negative, got " + str(d.stepOffset);
    if (!finite(d.slopeLimit) || d.slopeLimit < 0 || d.slopeLimit > 90)
        return "slope limit must be within 0..90 degrees, got " + str(d.slopeLimit);
    if (!finite(d.skinWidth) || d.skinWidth <= 0 || d.skinWidth >= d.radius)
        return "skin width must be positive and below the radius, got " + str(d.skinWidth);
    if (!finite(d.pushFactor) || d.pushFactor < 0)
        return "push factor must not be negative, got " + str(d.pushFactor);
    if (d.layer >= kPhysicsLayerCount)
        return "layer must be within 0.." + std::to_string(kPhysicsLayerCount - 1) + ", got " +
               std::to_string(d.layer);
    return "";
}

}  // namespace hh
