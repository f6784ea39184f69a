// Inside of the Bullet world; included only by this folder's sources.
#pragma once

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace hh::bullet {

inline btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 hv(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat hq(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// The last move of a controller, and where in the world its answer came
// from: while nothing there changed, the same move from the same place gets
// the same answer (a player standing still moves down onto the floor every
// step).
struct MoveMemo {
    bool valid = false;
    btVector3 start, end;
    Vec3 displacement;
    float dt = 0;
    bool wasGrounded = false;
    uint64_t mark = 0;  // the world's change count when it was made or last held
    btVector3 lo, hi;   // the part of the world the move looked at
    uint32_t flags = CollisionNone;
    Vec3 velocity;
    std::vector<ControllerContact> hits;
};

struct ControllerState {
    float radius = 0.5f, height = 2.0f;
    Vec3 center{};
    float stepOffset = 0.3f;
    float minWalkableY = 0.7071f;  // cos(slope limit)
    float skin = 0.02f;
    float pushFactor = 0.1f;
    uint32_t flags = CollisionNone;
    Vec3 velocity{};
    std::vector<ControllerContact> hits;
    MoveMemo memo;
};

struct Body {
    uint32_t index = 0;
    uint32_t generation = 0;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    bool controller = false;
    bool enabled = true;
    bool inWorld = false;
    float mass = 1.0f;
    float linearDrag = 0, angularDrag = 0;
    bool useGravity = true;
    bool reportsContacts = true;
    bool awakeBeforeStep = false;
    uint32_t layer = 0, mask = kAllLayers;
    uint64_t userValue = 0;

    // Shapes are owned here; the top one is a child itself or a compound.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    btCollisionShape* shape = nullptr;
    // Triangle data that Bullet's mesh shapes point into.
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshArrays;
    std::vector<std::vector<btScalar>> meshVertices;
    std::vector<std::vector<int>> meshIndices;

    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btPairCachingGhostObject> ghost;
    ControllerState ctl;

    BodyId id() const { return {index, generation}; }
    btCollisionObject* object() const {
        return rigid ? static_cast<btCollisionObject*>(rigid.get()) : ghost.get();
    }
    bool collidesWithLayer(uint32_t otherLayer) const { return (mask >> otherLayer) & 1u; }
};

inline Body* bodyOf(const btCollisionObject* o) {
    return o ? static_cast<Body*>(o->getUserPointer()) : nullptr;
}

// Whether two bodies may touch at all: decides the broadphase pairs, so the
// narrowphase never runs for pairs that can give neither a response nor an
// event (static against static, trigger against wall, trigger against trigger).
bool bodiesInteract(const Body& a, const Body& b);

// True when `point` (world space) lies inside the object's solid shapes.
// Triangle meshes are surfaces and contain nothing.
bool containsPoint(const btCollisionObject& object, const btVector3& point);

struct SweepHit {
    float fraction = 1;
    btVector3 point, normal;
    const btCollisionObject* object = nullptr;
};

class BulletWorld final : public PhysicsWorld {
  public:
    BulletWorld();
    ~BulletWorld() override;

    void setGravity(Vec3 gravity) override;
    Vec3 gravity() const override;
    void step(float dt) override;
    void bodiesSettled() override;
    const std::vector<PhysicsEvent>& events() const override { return events_; }

    BodyId createBody(const BodyDesc& desc, std::string* error) override;
    void removeBody(BodyId id) override;
    bool contains(BodyId id) const override { return find(id) != nullptr; }
    uint64_t userValue(BodyId id) const override;
    void setUserValue(BodyId id, uint64_t value) override;
    BodyKind kind(BodyId id) const override;
    bool setKind(BodyId id, BodyKind kind) override;
    bool isTrigger(BodyId id) const override;
    bool isController(BodyId id) const override;
    void setEnabled(BodyId id, bool enabled) override;
    bool isEnabled(BodyId id) const override;
    void setMass(BodyId id, float kg) override;
    float mass(BodyId id) const override;
    void setDrag(BodyId id, float linear, float angular) override;
    void setUseGravity(BodyId id, bool use) override;
    void setReportsContacts(BodyId id, bool reports) override;
    void setPosition(BodyId id, Vec3 position) override;
    Vec3 position(BodyId id) const override;
    void setRotation(BodyId id, Quat rotation) override;
    Quat rotation(BodyId id) const override;
    void setLinearVelocity(BodyId id, Vec3 velocity) override;
    Vec3 linearVelocity(BodyId id) const override;
    void setAngularVelocity(BodyId id, Vec3 radiansPerSecond) override;
    Vec3 angularVelocity(BodyId id) const override;
    void addForce(BodyId id, Vec3 force, ForceMode mode) override;
    void addForceAtPosition(BodyId id, Vec3 force, Vec3 point, ForceMode mode) override;
    void addTorque(BodyId id, Vec3 torque, ForceMode mode) override;
    bool isSleeping(BodyId id) const override;
    void appendAwakeBodies(std::vector<BodyId>& out) const override;
    void setPose(BodyId id, Vec3 position, Quat rotation) override;

    BodyId createController(const ControllerDesc& desc, std::string* error) override;
    uint32_t move(BodyId id, Vec3 displacement, float dt) override;
    uint32_t collisionFlags(BodyId id) const override;
    bool isGrounded(BodyId id) const override;
    const std::vector<ControllerContact>& controllerHits(BodyId id) const override;
    bool setControllerHeight(BodyId id, float height) override;
    float controllerHeight(BodyId id) const override;
    float controllerRadius(BodyId id) const override;

    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                  const QueryFilter& filter) const override;
    std::vector<std::optional<RayHit>> raycastFan(Vec3 origin, std::span<const Vec3> directions,
                                                  float maxDistance,
                                                  const QueryFilter& filter) const override;
    std::optional<RayHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                     const QueryFilter& filter) const override;
    std::vector<BodyId> overlapSphere(Vec3 center, float radius, const QueryFilter& filter) const override;

  private:
    struct Slot {
        std::unique_ptr<Body> body;
        uint32_t generation = 1;
    };
    // A touching pair, as (index << 32 | generation) keys, smaller key first
    // for contacts and trigger first for overlaps.
    struct Pair {
        uint64_t a, b;
        auto operator<=>(const Pair&) const = default;
    };

    Body* find(BodyId id) const;
    Body* allocate();
    Body* bodyAt(uint64_t key) const;
    static uint64_t keyOf(const Body& b) { return uint64_t(b.index) << 32 | b.generation; }
    static BodyId idOf(uint64_t key) { return {uint32_t(key >> 32), uint32_t(key)}; }

    bool buildShapes(Body& b, const std::vector<ShapeDesc>& shapes);
    void addToWorld(Body& b);
    void removeFromWorld(Body& b);
    void wakeTouching(const Body& b);
    void applyKind(Body& b);
    void dropPairsOf(const Body& b);
    // The world's changes, for the memos of queries: every move of a body
    // (its box before and after), every body that came or went.
    void noteChange(const btVector3& lo, const btVector3& hi, const Body* by);
    void noteMove(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1, const btVector3& hi1,
                  const Body* by);
    uint64_t changeCount() const { return changesBase_ + changes_.size(); }
    // Whether anything but `except` changed inside the box since `mark`.
    bool changedSince(uint64_t mark, const btVector3& lo, const btVector3& hi, const Body* except) const;
    void collectEvents();
    void updateAabb(Body& b);
    float clampDistance(const btVector3& origin, const btVector3& dir, float maxDistance) const;
    // The nearest hit of the ray among `candidates` (each with the distance
    // at which the ray enters its box), which it sorts.
    std::optional<RayHit> nearestOf(std::vector<std::pair<float, const btCollisionObject*>>& candidates,
                                    const btVector3& from, const btVector3& dir, float length,
                                    const QueryFilter& filter) const;

    // Character controller helpers (BulletController.cpp).
    btVector3 controllerCentre(const Body& b) const;
    void placeController(Body& b, const btVector3& centre);
    void recoverFromPenetration(Body& b);
    std::optional<SweepHit> sweep(const Body& b, const btVector3& from, const btVector3& to) const;
    bool walkableBelow(const Body& b, const btVector3& centre, const SweepHit& hit) const;
    void recordHit(Body& b, const SweepHit& hit, Vec3 moveDir, float moveLength);
    void pushBody(Body& b, const SweepHit& hit, const btVector3& velocity);
    // One controller move is tried (over a step, then maybe on the level) in
    // three parts: up, across with slides, down onto the ground.
    struct MovePlan;
    struct MoveAttempt;
    MoveAttempt bestAttempt(const Body& b, const MovePlan& plan, float stepUp) const;
    MoveAttempt attemptMove(const Body& b, const MovePlan& plan, float stepUp) const;
    float climb(const Body& b, const MovePlan& plan, float stepUp, MoveAttempt& out) const;
    void slideAcross(const Body& b, const MovePlan& plan, MoveAttempt& out) const;
    void settle(const Body& b, const MovePlan& plan, float stepUp, float climbed, MoveAttempt& out) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btGhostPairCallback> ghostCallback_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<PhysicsEvent> events_, pending_;
    std::vector<Pair> overlaps_, contacts_;  // sorted, as of the last step
    std::vector<Pair> scratchOverlaps_, scratchContacts_;
    // The last step's pairs as the manifolds listed them, before sorting; while
    // `rawCurrent_`, overlaps_ and contacts_ are exactly these, sorted.
    std::vector<Pair> rawOverlaps_, rawContacts_;
    bool rawCurrent_ = false;

    struct Change {
        btVector3 lo, hi;
        const Body* by;
    };
    std::vector<Change> changes_;
    uint64_t changesBase_ = 0;  // changes dropped before changes_[0]
    std::vector<Body*> awakeBeforeStep_;

    // Recent sphere casts and their answers (see changedSince).
    struct CastMemo {
        bool valid = false;
        Vec3 origin, direction;
        float radius = 0, maxDistance = 0;
        QueryFilter filter;
        uint64_t mark = 0;
        btVector3 lo, hi;
        std::optional<RayHit> hit;
    };
    static constexpr int kCastMemos = 4;
    mutable CastMemo castMemos_[kCastMemos];
    mutable int nextCastMemo_ = 0;
};

}  // namespace hh::bullet
