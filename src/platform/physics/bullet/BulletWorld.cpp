#include "platform/physics/bullet/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/bullet/BulletPhysicsWorld.h"

namespace hh {

std::unique_ptr<PhysicsWorld> createBulletPhysicsWorld() {
    return std::make_unique<bullet::BulletWorld>();
}

}  // namespace hh

namespace hh::bullet {

namespace {

// Every object goes into Bullet with all filter bits set; the real rules live
// in bodiesInteract, called by the broadphase through this filter.
constexpr int kAllBits = -1;

struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Body* a = bodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Body* b = bodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        return bodiesInteract(*a, *b);
    }
};

// Broadphase passes after which every body that has not moved since the
// scene was built sits in the tree of still bodies (it has two stages).
constexpr int kStillTreePasses = 2;

// Points closer than this count as touching for contact events; triggers
// want real overlap (distance below zero).
constexpr float kContactDistance = 0.001f;
// A dynamic body sleeps once it has moved slower than these for half a
// second. Bullet's own are 0.8 m/s, 1 rad/s and 2 s: a pile of crates the
// player walked through stays awake, every crate of it, until the last one
// has been that still for two seconds, while a pile settles in well under
// one; and a crate creeping at 0.5 m/s went up to a metre and a half before
// it stopped dead. Here it goes at most 15 cm.
constexpr float kSleepAfterSeconds = 0.5f;
constexpr float kSleepBelowSpeed = 0.3f;  // m/s
constexpr float kSleepBelowTurn = 0.5f;   // rad/s

// The overlaps of trigger pairs the step found, as (trigger, other) keys; set
// only while the step runs its narrowphase.
thread_local std::vector<std::pair<uint64_t, uint64_t>>* tTriggerOverlaps = nullptr;

uint64_t bodyKey(const Body& b) {
    return uint64_t(b.index) << 32 | b.generation;
}

struct ConvexPart {
    const btConvexShape* shape;
    btTransform at;
};
constexpr int kMaxParts = 8;
using ConvexParts = std::array<ConvexPart, kMaxParts>;

// The object's shape as convex parts in world space; false (and `n` untouched
// meaning nothing) for a triangle mesh or a compound of more parts.
bool convexParts(const btCollisionObject& o, ConvexParts& out, int& n) {
    const btCollisionShape* s = o.getCollisionShape();
    const btTransform& t = o.getWorldTransform();
    n = 0;
    if (s->isConvex()) {
        out[n++] = {static_cast<const btConvexShape*>(s), t};
        return true;
    }
    if (!s->isCompound()) return false;
    auto* c = static_cast<const btCompoundShape*>(s);
    if (c->getNumChildShapes() > kMaxParts) return false;
    for (int i = 0; i < c->getNumChildShapes(); ++i) {
        const btCollisionShape* child = c->getChildShape(i);
        if (!child->isConvex()) return false;
        out[n++] = {static_cast<const btConvexShape*>(child), t * c->getChildTransform(i)};
    }
    return true;
}

// Two boxes overlap unless some axis separates them: a face normal of either
// or a cross product of an edge of each (the boxes whole, as Bullet's
// box-box test takes them).
bool boxesOverlap(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
    const btVector3 ha = a.getHalfExtentsWithMargin(), hb = b.getHalfExtentsWithMargin();
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    btVector3 axesA[3] = {ra.getColumn(0), ra.getColumn(1), ra.getColumn(2)};
    btVector3 axesB[3] = {rb.getColumn(0), rb.getColumn(1), rb.getColumn(2)};
    auto separates = [&](const btVector3& axis) {
        if (axis.length2() < 1e-12f) return false;  // parallel edges: a face axis decides
        float pa = 0, pb = 0;
        for (int i = 0; i < 3; ++i) {
            pa += ha[i] * std::fabs(axesA[i].dot(axis));
            pb += hb[i] * std::fabs(axesB[i].dot(axis));
        }
        return std::fabs(d.dot(axis)) > pa + pb;
    };
    for (int i = 0; i < 3; ++i)
        if (separates(axesA[i]) || separates(axesB[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(axesA[i].cross(axesB[j]))) return false;
    return true;
}

// A sphere and a box overlap when the box's nearest point to the centre is
// within the radius (the box whole, as Bullet's sphere-box test takes it).
bool sphereBoxOverlap(const btSphereShape& s, const btTransform& ts, const btBoxShape& b,
                      const btTransform& tb) {
    const btVector3 h = b.getHalfExtentsWithMargin();
    const btVector3 local = tb.invXform(ts.getOrigin());
    const btVector3 nearest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                            std::clamp(local.z(), -h.z(), h.z()));
    return (local - nearest).length2() < s.getRadius() * s.getRadius();
}

// Whether two convex parts overlap, as the contact points of Bullet's own
// narrowphase would say (a distance below zero): boxes and spheres whole,
// the other shapes with their margins, as GJK takes them. GJK alone answers
// that: the depth, which takes EPA, is of no use to a trigger.
bool partsOverlap(const ConvexPart& a, const ConvexPart& b) {
    btVector3 alo, ahi, blo, bhi;
    a.shape->getAabb(a.at, alo, ahi);
    b.shape->getAabb(b.at, blo, bhi);
    if (!TestAabbAgainstAabb2(alo, ahi, blo, bhi)) return false;
    const int ka = a.shape->getShapeType(), kb = b.shape->getShapeType();
    if (ka == BOX_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
        return boxesOverlap(*static_cast<const btBoxShape*>(a.shape), a.at,
                            *static_cast<const btBoxShape*>(b.shape), b.at);
    if (ka == SPHERE_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE) {
        const float r = static_cast<const btSphereShape*>(a.shape)->getRadius() +
                        static_cast<const btSphereShape*>(b.shape)->getRadius();
        return (a.at.getOrigin() - b.at.getOrigin()).length2() < r * r;
    }
    if (ka == SPHERE_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
        return sphereBoxOverlap(*static_cast<const btSphereShape*>(a.shape), a.at,
                                *static_cast<const btBoxShape*>(b.shape), b.at);
    if (ka == BOX_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE)
        return sphereBoxOverlap(*static_cast<const btSphereShape*>(b.shape), b.at,
                                *static_cast<const btBoxShape*>(a.shape), a.at);
    btGjkEpaSolver2::sResults r;
    const btVector3 guess = b.at.getOrigin() - a.at.getOrigin();
    if (btGjkEpaSolver2::Distance(a.shape, a.at, b.shape, b.at, guess, r))
        return r.distance < a.shape->getMargin() + b.shape->getMargin();
    if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return btGjkEpaSolver2::Penetration(a.shape, a.at, b.shape, b.at, guess, r);
}

// 1 when the objects overlap, 0 when not, -1 when a shape is no convex one.
int objectsOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    ConvexParts pa, pb;
    int na = 0, nb = 0;
    if (!convexParts(a, pa, na) || !convexParts(b, pb, nb)) return -1;
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j)
            if (partsOverlap(pa[i], pb[j])) return 1;
    return 0;
}

// Bullet predicts the next pose of every dynamic body at each step, asleep or
// not. A sleeping body has no velocity, and nothing reads its prediction
// before it wakes and is predicted again, so only the awake ones are: most of
// a level's crates sleep most of the time.
//
// The step's narrowphase also skips the pairs of a character controller with
// anything but a dynamic body or a trigger: nothing can respond to them and
// no event comes of them. The controller gets out of walls and floors through
// its ghost's own pair cache, which it dispatches itself when it moves.
// Bullet joins two bodies in one simulation island as soon as their boxes
// overlap, and an island sleeps only when every body in it is still: in a
// room full of crates one that is pushed about keeps every crate whose box
// reaches it awake and in the solver, touching it or not. Here only bodies
// that touch (a manifold with contact points, which is all the solver couples
// bodies by) share an island, so the still ones round a moving crate go to
// sleep; the step's narrowphase runs for any pair with one body awake, so a
// crate that comes into contact with a sleeping one joins its island (and
// wakes it) in that same step.
class ContactIslands final : public btSimulationIslandManager {
  public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        // As Bullet's own: an island tag for each body the solver moves.
        btCollisionObjectArray& objects = world->getCollisionObjectArray();
        int index = 0;
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* o = objects[i];
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(btScalar(1.));
        }
        initUnionFind(index);
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (a && b && a->mergesSimulationIslands() && b->mergesSimulationIslands())
                getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
    }
};

class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
        if (m_ownsIslandManager) {
            m_islandManager->~btSimulationIslandManager();
            btAlignedFree(m_islandManager);
        }
        m_islandManager = new (btAlignedAlloc(sizeof(ContactIslands), 16)) ContactIslands();
        m_ownsIslandManager = true;
    }

    // Where the step's trigger overlaps go.
    std::vector<std::pair<uint64_t, uint64_t>> triggerOverlaps;

    void performDiscreteCollisionDetection() override {
        auto* dispatcher = static_cast<btCollisionDispatcher*>(getDispatcher());
        dispatcher->setNearCallback(&stepNearCallback);
        triggerOverlaps.clear();
        tTriggerOverlaps = &triggerOverlaps;
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        tTriggerOverlaps = nullptr;
        dispatcher->setNearCallback(&btCollisionDispatcher::defaultNearCallback);
    }

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }

  private:
    static void stepNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info) {
        const Body* a = bodyOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
        const Body* b = bodyOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        // A trigger pair needs only a yes or no: no manifold, no contact
        // points, no penetration depth. A pair with both sides at rest keeps
        // its answer, as Bullet keeps its manifold then.
        if (a && b && a->trigger != b->trigger && tTriggerOverlaps) {
            const btCollisionObject& oa = *a->object();
            const btCollisionObject& ob = *b->object();
            int overlap =
                !oa.isActive() && !ob.isActive() ? (pair.m_internalInfo1 != nullptr) : objectsOverlap(oa, ob);
            if (overlap >= 0) {
                pair.m_internalInfo1 = overlap ? &pair : nullptr;
                const Body& t = a->trigger ? *a : *b;
                const Body& o = a->trigger ? *b : *a;
                if (overlap) tTriggerOverlaps->push_back({bodyKey(t), bodyKey(o)});
                return;
            }
        }
        if (a && b && (a->controller || b->controller)) {
            const Body& other = a->controller ? *b : *a;
            if (!other.trigger && (other.controller || other.kind != BodyKind::Dynamic)) return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
};

}  // namespace

bool bodiesInteract(const Body& a, const Body& b) {
    if (!a.collidesWithLayer(b.layer) || !b.collidesWithLayer(a.layer)) return false;
    // One object's own bodies (a capsule and the trigger box round it): the
    // narrow phase would test them as compounds every step for nothing.
    if (a.userValue != 0 && a.userValue == b.userValue) return false;
    if (a.trigger || b.trigger) {
        if (a.trigger && b.trigger) return false;
        const Body& other = a.trigger ? b : a;
        return other.kind != BodyKind::Static;
    }
    // The controller needs its pairs with walls too: they feed its ghost's
    // pair cache, which is how it gets out of penetration.
    if (a.controller || b.controller) return true;
    return a.kind == BodyKind::Dynamic || b.kind == BodyKind::Dynamic;
}

BulletWorld::BulletWorld() {
    // See kSleepAfterSeconds. (A process-wide setting of Bullet's; this
    // bridge is its only user.)
    gDeactivationTime = kSleepAfterSeconds;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    ghostCallback_ = std::make_unique<btGhostPairCallback>();
    filter_ = std::make_unique<PairFilter>();
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Resting and static objects keep their boxes; every move of ours updates
    // the box of what it moved.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, -9.81f, 0));
}

BulletWorld::~BulletWorld() {
    for (Slot& s : slots_)
        if (s.body) removeFromWorld(*s.body);
    slots_.clear();
}

void BulletWorld::setGravity(Vec3 g) {
    world_->setGravity(bt(g));
    // Bullet copies gravity into each body when it is added; refresh them.
    for (Slot& s : slots_) {
        Body* b = s.body.get();
        if (b && b->rigid && b->useGravity && b->kind == BodyKind::Dynamic) {
            b->rigid->setGravity(bt(g));
            b->rigid->activate(true);
        }
    }
}

Vec3 BulletWorld::gravity() const {
    return hv(world_->getGravity());
}

Body* BulletWorld::find(BodyId id) const {
    if (!id.valid() || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.body && s.generation == id.generation ? s.body.get() : nullptr;
}

Body* BulletWorld::bodyAt(uint64_t key) const {
    return find(idOf(key));
}

Body* BulletWorld::allocate() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.body = std::make_unique<Body>();
    s.body->index = index;
    s.body->generation = s.generation;
    return s.body.get();
}

bool BulletWorld::buildShapes(Body& b, const std::vector<ShapeDesc>& descs) {
    auto makeChild = [&](const ShapeDesc& d) -> btCollisionShape* {
        std::unique_ptr<btCollisionShape> shape;
        switch (d.type) {
            case ShapeType::Box:
                shape = std::make_unique<btBoxShape>(bt(d.size * 0.5f));
                break;
            case ShapeType::Sphere:
                shape = std::make_unique<btSphereShape>(d.radius);
                break;
            case ShapeType::Capsule:
                if (d.height <= 2 * d.radius)
                    shape = std::make_unique<btSphereShape>(d.radius);
                else
                    shape = std::make_unique<btCapsuleShape>(d.radius, d.height - 2 * d.radius);
                break;
            case ShapeType::Mesh: {
                auto& verts = b.meshVertices.emplace_back();
                verts.reserve(d.vertices.size() * 3);
                for (Vec3 v : d.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
                auto& idx = b.meshIndices.emplace_back(d.indices.begin(), d.indices.end());
                auto array = std::make_unique<btTriangleIndexVertexArray>(
                    int(idx.size() / 3), idx.data(), int(3 * sizeof(int)), int(d.vertices.size()),
                    verts.data(), int(3 * sizeof(btScalar)));
                shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
                b.meshArrays.push_back(std::move(array));
                break;
            }
        }
        btCollisionShape* raw = shape.get();
        b.shapes.push_back(std::move(shape));
        return raw;
    };

    const ShapeDesc& first = descs.front();
    bool plain = descs.size() == 1 && first.center == Vec3{} && first.rotation.normalized() == Quat{};
    if (plain) {
        b.shape = makeChild(first);
        return true;
    }
    auto compound = std::make_unique<btCompoundShape>(true, int(descs.size()));
    for (const ShapeDesc& d : descs) {
        btCollisionShape* child = makeChild(d);
        compound->addChildShape(btTransform(bt(d.rotation.normalized()), bt(d.center)), child);
    }
    b.shape = compound.get();
    b.shapes.push_back(std::move(compound));
    return true;
}

BodyId BulletWorld::createBody(const BodyDesc& desc, std::string* error) {
    std::string problem = checkBodyDesc(desc);
    if (!problem.empty()) {
        if (error) *error = problem;
        return {};
    }
    Body& b = *allocate();
    b.kind = desc.kind;
    b.trigger = desc.trigger;
    b.enabled = desc.enabled;
    b.mass = desc.mass;
    b.linearDrag = desc.linearDrag;
    b.angularDrag = desc.angularDrag;
    b.useGravity = desc.useGravity;
    b.reportsContacts = desc.reportsContacts;
    b.layer = desc.layer;
    b.mask = desc.collisionMask;
    b.userValue = desc.userValue;
    buildShapes(b, desc.shapes);

    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape);
    info.m_startWorldTransform = btTransform(bt(desc.rotation.normalized()), bt(desc.position));
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    // Drag is ours (see step), so Bullet's own damping stays off.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = kSleepBelowSpeed;
    info.m_angularSleepingThreshold = kSleepBelowTurn;
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserPointer(&b);
    b.rigid->setUserIndex(int(b.index));

    // Fast small bodies (a thrown projectile) would tunnel through thin walls
    // at 50 steps a second; a swept sphere inside the shape catches them.
    btVector3 lo, hi;
    b.shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    float minHalf = std::min({half.x(), half.y(), half.z()});
    b.rigid->setCcdMotionThreshold(minHalf);
    b.rigid->setCcdSweptSphereRadius(minHalf * 0.8f);

    applyKind(b);
    if (b.enabled) addToWorld(b);
    return b.id();
}

// Flags, mass and activation for the body's kind; the body must be out of
// the world (Bullet reads group, mask and gravity when it is added).
void BulletWorld::applyKind(Body& b) {
    btRigidBody& r = *b.rigid;
    int flags = r.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.setCollisionFlags(flags);
    if (b.kind == BodyKind::Dynamic) {
        btVector3 inertia(0, 0, 0);
        b.shape->calculateLocalInertia(b.mass, inertia);
        r.setMassProps(b.mass, inertia);
    } else {
        r.setMassProps(0, btVector3(0, 0, 0));
    }
    r.updateInertiaTensor();
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
    r.clearForces();
    if (b.useGravity)
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(b.useGravity && b.kind == BodyKind::Dynamic ? world_->getGravity() : btVector3(0, 0, 0));
}

void BulletWorld::addToWorld(Body& b) {
    if (b.inWorld) return;
    if (b.rigid) {
        btRigidBody& r = *b.rigid;
        // Kinematic bodies are moved by hand between steps, so Bullet must
        // never put them to sleep; dynamic ones start awake.
        r.setInterpolationWorldTransform(r.getWorldTransform());
        world_->addRigidBody(&r, kAllBits, kAllBits);
        if (b.kind == BodyKind::Kinematic)
            r.forceActivationState(DISABLE_DEACTIVATION);
        else if (b.kind == BodyKind::Dynamic) {
            r.forceActivationState(ACTIVE_TAG);
            r.activate(true);
        }
        if (b.kind == BodyKind::Dynamic && b.useGravity) r.setGravity(world_->getGravity());
    } else {
        world_->addCollisionObject(b.ghost.get(), kAllBits, kAllBits);
    }
    b.inWorld = true;
    updateAabb(b);
    if (const btBroadphaseProxy* p = b.object()->getBroadphaseHandle())
        noteChange(p->m_aabbMin, p->m_aabbMax, &b);
}

// Bullet leaves sleeping bodies where they are when what they rest on goes
// away or is moved by hand: a crate on a broken barrel would hang in the air.
void BulletWorld::wakeTouching(const Body& b) {
    const btCollisionObject* self = b.object();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == self   ? m->getBody1()
                                         : m->getBody1() == self ? m->getBody0()
                                                                 : nullptr;
        if (other && m->getNumContacts() > 0) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void BulletWorld::removeFromWorld(Body& b) {
    if (!b.inWorld) return;
    if (const btBroadphaseProxy* p = b.object()->getBroadphaseHandle())
        noteChange(p->m_aabbMin, p->m_aabbMax, &b);
    if (b.controller) b.ctl.memo.valid = false;
    wakeTouching(b);
    if (b.rigid)
        world_->removeRigidBody(b.rigid.get());
    else
        world_->removeCollisionObject(b.ghost.get());
    b.inWorld = false;
}

void BulletWorld::updateAabb(Body& b) {
    if (!b.inWorld) return;
    const btBroadphaseProxy* p = b.object()->getBroadphaseHandle();
    const btVector3 lo = p->m_aabbMin, hi = p->m_aabbMax;
    world_->updateSingleAabb(b.object());
    noteMove(lo, hi, p->m_aabbMin, p->m_aabbMax, &b);
}

// The log is short: queries only look back to their last answer, one step
// or so; past its length every memo is taken as changed.
constexpr size_t kMaxChanges = 1024;
// A memo that would have to look through more changes than this is taken as
// changed (a scene where much moves has little to remember).
constexpr uint64_t kMaxChangesLookedAt = 256;

void BulletWorld::noteChange(const btVector3& lo, const btVector3& hi, const Body* by) {
    if (changes_.size() >= kMaxChanges) {
        changesBase_ += changes_.size();
        changes_.clear();
    }
    changes_.push_back({lo, hi, by});
}

void BulletWorld::noteMove(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1,
                           const btVector3& hi1, const Body* by) {
    if (lo0 == lo1 && hi0 == hi1) return;
    btVector3 lo = lo0, hi = hi0;
    lo.setMin(lo1);
    hi.setMax(hi1);
    noteChange(lo, hi, by);
}

bool BulletWorld::changedSince(uint64_t mark, const btVector3& lo, const btVector3& hi,
                               const Body* except) const {
    if (mark < changesBase_ || changeCount() - mark > kMaxChangesLookedAt) return true;
    for (size_t i = static_cast<size_t>(mark - changesBase_); i < changes_.size(); ++i) {
        const Change& c = changes_[i];
        if (c.by != except && TestAabbAgainstAabb2(c.lo, c.hi, lo, hi)) return true;
    }
    return false;
}

// A body leaving the world loses its pairs: the exits of the triggers it was
// in (and the ends of its contacts) go out with the next step's events.
void BulletWorld::dropPairsOf(const Body& b) {
    uint64_t key = keyOf(b);
    auto drop = [&](std::vector<Pair>& pairs, PhysicsEvent::Type type) {
        for (const Pair& p : pairs) {
            if (p.a != key && p.b != key) continue;
            const Body* a = bodyAt(p.a);
            const Body* o = bodyAt(p.b);
            pending_.push_back({type, idOf(p.a), idOf(p.b), a ? a->userValue : 0, o ? o->userValue : 0});
        }
        std::erase_if(pairs, [&](const Pair& p) { return p.a == key || p.b == key; });
    };
    drop(overlaps_, PhysicsEvent::TriggerExit);
    drop(contacts_, PhysicsEvent::ContactEnd);
    rawCurrent_ = false;
}

void BulletWorld::removeBody(BodyId id) {
    Body* b = find(id);
    if (!b) return;
    dropPairsOf(*b);
    removeFromWorld(*b);
    Slot& s = slots_[id.index];
    s.body.reset();
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(id.index);
}

uint64_t BulletWorld::userValue(BodyId id) const {
    Body* b = find(id);
    return b ? b->userValue : 0;
}

void BulletWorld::setUserValue(BodyId id, uint64_t value) {
    Body* b = find(id);
    if (!b || b->userValue == value) return;
    b->userValue = value;
    // The broad phase judged its pairs by the old value: let it judge again.
    if (b->inWorld) {
        removeFromWorld(*b);
        addToWorld(*b);
    }
}

BodyKind BulletWorld::kind(BodyId id) const {
    Body* b = find(id);
    return b ? b->kind : BodyKind::Static;
}

bool BulletWorld::setKind(BodyId id, BodyKind kind) {
    Body* b = find(id);
    if (!b || b->controller || b->kind == BodyKind::Static || kind == BodyKind::Static) return false;
    if (b->kind == kind) return true;
    bool wasIn = b->inWorld;
    removeFromWorld(*b);
    b->kind = kind;
    applyKind(*b);
    if (wasIn) addToWorld(*b);
    return true;
}

bool BulletWorld::isTrigger(BodyId id) const {
    Body* b = find(id);
    return b && b->trigger;
}

bool BulletWorld::isController(BodyId id) const {
    Body* b = find(id);
    return b && b->controller;
}

void BulletWorld::setEnabled(BodyId id, bool enabled) {
    Body* b = find(id);
    if (!b || b->enabled == enabled) return;
    b->enabled = enabled;
    if (enabled) {
        addToWorld(*b);
    } else {
        dropPairsOf(*b);
        removeFromWorld(*b);
        if (b->controller) {
            b->ctl.velocity = {};
            b->ctl.flags = CollisionNone;
            b->ctl.hits.clear();
        }
    }
}

bool BulletWorld::isEnabled(BodyId id) const {
    Body* b = find(id);
    return b && b->enabled;
}

void BulletWorld::setMass(BodyId id, float kg) {
    Body* b = find(id);
    if (!b || b->controller || !(kg > 0) || !std::isfinite(kg)) return;
    b->mass = kg;
    if (b->kind == BodyKind::Dynamic) {
        btVector3 inertia(0, 0, 0);
        b->shape->calculateLocalInertia(kg, inertia);
        b->rigid->setMassProps(kg, inertia);
        b->rigid->updateInertiaTensor();
        if (b->useGravity) b->rigid->setGravity(world_->getGravity());
    }
}

float BulletWorld::mass(BodyId id) const {
    Body* b = find(id);
    return b && !b->controller ? b->mass : 0.0f;
}

void BulletWorld::setDrag(BodyId id, float linear, float angular) {
    Body* b = find(id);
    if (!b || !(linear >= 0) || !(angular >= 0)) return;
    b->linearDrag = linear;
    b->angularDrag = angular;
}

void BulletWorld::setReportsContacts(BodyId id, bool reports) {
    if (Body* b = find(id); b && b->reportsContacts != reports) {
        b->reportsContacts = reports;
        rawCurrent_ = false;  // the same manifolds may now list other pairs
    }
}

void BulletWorld::setUseGravity(BodyId id, bool use) {
    Body* b = find(id);
    if (!b || !b->rigid || b->useGravity == use) return;
    b->useGravity = use;
    btRigidBody& r = *b->rigid;
    r.setFlags(use ? r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (b->kind == BodyKind::Dynamic) {
        r.setGravity(use ? world_->getGravity() : btVector3(0, 0, 0));
        r.activate(true);
    }
}

void BulletWorld::setPosition(BodyId id, Vec3 p) {
    Body* b = find(id);
    if (!b || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    if (b->controller) {
        // Put back where it reports it is, the capsule stays exactly put
        // (the centre and back would move it by a rounding).
        if (hv(b->ghost->getWorldTransform().getOrigin()) - b->ctl.center != p)
            placeController(*b, bt(p + b->ctl.center));
        b->ctl.velocity = {};
        return;
    }
    btRigidBody& r = *b->rigid;
    btTransform t = r.getWorldTransform();
    t.setOrigin(bt(p));
    r.setWorldTransform(t);
    // A kinematic body keeps its previous transform so the step derives the
    // velocity it pushes with; the others jump without a trail.
    if (b->kind != BodyKind::Kinematic) r.setInterpolationWorldTransform(t);
    if (b->kind == BodyKind::Dynamic) r.activate(true);
    if (b->kind == BodyKind::Static && b->inWorld) wakeTouching(*b);
    updateAabb(*b);
}

Vec3 BulletWorld::position(BodyId id) const {
    Body* b = find(id);
    if (!b) return {};
    if (b->controller) return hv(b->ghost->getWorldTransform().getOrigin()) - b->ctl.center;
    return hv(b->rigid->getWorldTransform().getOrigin());
}

void BulletWorld::setRotation(BodyId id, Quat q) {
    Body* b = find(id);
    if (!b || b->controller) return;
    Quat n = q.normalized();
    btRigidBody& r = *b->rigid;
    btTransform t = r.getWorldTransform();
    t.setRotation(bt(n));
    r.setWorldTransform(t);
    if (b->kind != BodyKind::Kinematic) r.setInterpolationWorldTransform(t);
    if (b->kind == BodyKind::Dynamic) r.activate(true);
    if (b->kind == BodyKind::Static && b->inWorld) wakeTouching(*b);
    updateAabb(*b);
}

void BulletWorld::setPose(BodyId id, Vec3 p, Quat q) {
    Body* b = find(id);
    if (!b || b->controller) {
        setPosition(id, p);
        return;
    }
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        setRotation(id, q);
        return;
    }
    btRigidBody& r = *b->rigid;
    btTransform t(bt(q.normalized()), bt(p));
    r.setWorldTransform(t);
    if (b->kind != BodyKind::Kinematic) r.setInterpolationWorldTransform(t);
    if (b->kind == BodyKind::Dynamic) r.activate(true);
    if (b->kind == BodyKind::Static && b->inWorld) wakeTouching(*b);
    updateAabb(*b);
}

Quat BulletWorld::rotation(BodyId id) const {
    Body* b = find(id);
    if (!b || b->controller) return {};
    return hq(b->rigid->getWorldTransform().getRotation());
}

void BulletWorld::setLinearVelocity(BodyId id, Vec3 v) {
    Body* b = find(id);
    if (!b || b->kind != BodyKind::Dynamic || b->controller) return;
    b->rigid->setLinearVelocity(bt(v));
    b->rigid->activate(true);
}

Vec3 BulletWorld::linearVelocity(BodyId id) const {
    Body* b = find(id);
    if (!b) return {};
    if (b->controller) return b->ctl.velocity;
    return b->kind == BodyKind::Static ? Vec3{} : hv(b->rigid->getLinearVelocity());
}

void BulletWorld::setAngularVelocity(BodyId id, Vec3 w) {
    Body* b = find(id);
    if (!b || b->kind != BodyKind::Dynamic || b->controller) return;
    b->rigid->setAngularVelocity(bt(w));
    b->rigid->activate(true);
}

Vec3 BulletWorld::angularVelocity(BodyId id) const {
    Body* b = find(id);
    if (!b || b->controller || b->kind == BodyKind::Static) return {};
    return hv(b->rigid->getAngularVelocity());
}

void BulletWorld::addForce(BodyId id, Vec3 f, ForceMode mode) {
    Body* b = find(id);
    if (!b || b->controller || b->kind != BodyKind::Dynamic || !b->inWorld) return;
    btRigidBody& r = *b->rigid;
    switch (mode) {
        case ForceMode::Force:
            r.applyCentralForce(bt(f));
            break;
        case ForceMode::Acceleration:
            r.applyCentralForce(bt(f * b->mass));
            break;
        case ForceMode::Impulse:
            r.applyCentralImpulse(bt(f));
            break;
        case ForceMode::VelocityChange:
            r.setLinearVelocity(r.getLinearVelocity() + bt(f));
            break;
    }
    r.activate(true);
}

void BulletWorld::addForceAtPosition(BodyId id, Vec3 f, Vec3 point, ForceMode mode) {
    Body* b = find(id);
    if (!b || b->controller || b->kind != BodyKind::Dynamic || !b->inWorld) return;
    btRigidBody& r = *b->rigid;
    btVector3 rel = bt(point) - r.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            r.applyForce(bt(f), rel);
            break;
        case ForceMode::Acceleration:
            r.applyForce(bt(f * b->mass), rel);
            break;
        case ForceMode::Impulse:
            r.applyImpulse(bt(f), rel);
            break;
        case ForceMode::VelocityChange:
            r.applyImpulse(bt(f * b->mass), rel);
            break;
    }
    r.activate(true);
}

void BulletWorld::addTorque(BodyId id, Vec3 t, ForceMode mode) {
    Body* b = find(id);
    if (!b || b->controller || b->kind != BodyKind::Dynamic || !b->inWorld) return;
    btRigidBody& r = *b->rigid;
    // Mass-independent modes scale by the inertia, as if the body were a unit one.
    btVector3 scaled = r.getInvInertiaTensorWorld().inverse() * bt(t);
    switch (mode) {
        case ForceMode::Force:
            r.applyTorque(bt(t));
            break;
        case ForceMode::Acceleration:
            r.applyTorque(scaled);
            break;
        case ForceMode::Impulse:
            r.applyTorqueImpulse(bt(t));
            break;
        case ForceMode::VelocityChange:
            r.setAngularVelocity(r.getAngularVelocity() + bt(t));
            break;
    }
    r.activate(true);
}

bool BulletWorld::isSleeping(BodyId id) const {
    Body* b = find(id);
    return b && b->rigid && b->kind == BodyKind::Dynamic && b->inWorld &&
           b->rigid->getActivationState() == ISLAND_SLEEPING;
}

void BulletWorld::bodiesSettled() {
    // Bodies enter the broadphase's trees one by one, each where it fits
    // best at the time; built top-down from them all at once, the trees
    // send a ray or a sweep down far fewer branches. Bullet moves the bodies
    // that stay put into its tree of still ones over its first passes (one
    // stage a pass), so those passes are made here, at load, and the trees
    // rebuilt after them: in a frame the rebuild would be a hitch.
    for (int pass = 0; pass < kStillTreePasses; ++pass)
        broadphase_->calculateOverlappingPairs(dispatcher_.get());
    broadphase_->optimize();
}

void BulletWorld::appendAwakeBodies(std::vector<BodyId>& out) const {
    const btAlignedObjectArray<btRigidBody*>& moving = world_->getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i) {
        const btRigidBody* r = moving[i];
        const Body* b = bodyOf(r);
        if (b && b->kind == BodyKind::Dynamic && !b->controller && r->getActivationState() != ISLAND_SLEEPING)
            out.push_back(b->id());
    }
}

void BulletWorld::step(float dt) {
    events_.clear();
    events_.swap(pending_);
    if (!(dt > 0) || !std::isfinite(dt)) return;
    for (Slot& s : slots_) {
        Body* b = s.body.get();
        if (!b || !b->inWorld || b->kind != BodyKind::Dynamic || b->controller) continue;
        if (b->rigid->getActivationState() == ISLAND_SLEEPING) continue;
        if (b->linearDrag > 0)
            b->rigid->setLinearVelocity(b->rigid->getLinearVelocity() / (1 + b->linearDrag * dt));
        if (b->angularDrag > 0)
            b->rigid->setAngularVelocity(b->rigid->getAngularVelocity() / (1 + b->angularDrag * dt));
    }
    // What the step moves goes into the log of changes: every body awake
    // before it or after it, from the box it had to the one it has.
    const btAlignedObjectArray<btRigidBody*>& moving = world_->getNonStaticRigidBodies();
    awakeBeforeStep_.clear();
    for (int i = 0; i < moving.size(); ++i)
        if (Body* b = bodyOf(moving[i]); b && b->kind == BodyKind::Dynamic && moving[i]->isActive()) {
            b->awakeBeforeStep = true;
            awakeBeforeStep_.push_back(b);
        }
    // One tick of exactly dt: forces added since the last step act over it
    // and are cleared after it.
    world_->stepSimulation(dt, 0, dt);
    for (int i = 0; i < moving.size(); ++i) {
        Body* b = bodyOf(moving[i]);
        if (!b || b->kind != BodyKind::Dynamic || !(b->awakeBeforeStep || moving[i]->isActive())) continue;
        const btBroadphaseProxy* p = moving[i]->getBroadphaseHandle();
        if (!p) continue;
        btVector3 lo, hi;
        moving[i]->getCollisionShape()->getAabb(moving[i]->getWorldTransform(), lo, hi);
        noteMove(p->m_aabbMin, p->m_aabbMax, lo, hi, b);
    }
    for (Body* b : awakeBeforeStep_) b->awakeBeforeStep = false;
    collectEvents();
}

// Overlaps and contacts from the narrowphase manifolds of this step, compared
// with those of the step before. Bounding boxes alone decide nothing here.
void BulletWorld::collectEvents() {
    scratchOverlaps_.clear();
    scratchContacts_.clear();
    for (const auto& [t, o] : static_cast<DynamicsWorld*>(world_.get())->triggerOverlaps)
        scratchOverlaps_.push_back({t, o});
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const Body* a = bodyOf(m->getBody0());
        const Body* b = bodyOf(m->getBody1());
        if (!a || !b || a == b) continue;
        bool triggerPair = a->trigger != b->trigger;
        if (!triggerPair && (a->trigger || a->controller || b->controller)) continue;
        if (!triggerPair && !a->reportsContacts && !b->reportsContacts) continue;
        float limit = triggerPair ? 0.0f : kContactDistance;
        bool touching = false;
        for (int p = 0; p < m->getNumContacts() && !touching; ++p)
            touching = m->getContactPoint(p).getDistance() < limit;
        if (!touching) continue;
        if (triggerPair) {
            const Body* t = a->trigger ? a : b;
            const Body* o = a->trigger ? b : a;
            scratchOverlaps_.push_back({keyOf(*t), keyOf(*o)});
        } else {
            uint64_t ka = keyOf(*a), kb = keyOf(*b);
            scratchContacts_.push_back({std::min(ka, kb), std::max(ka, kb)});
        }
    }
    // A step that leaves the same pairs touching lists them in the same order
    // as the step before (the manifolds keep theirs): nothing began or ended,
    // and there is nothing to sort again.
    const bool current = rawCurrent_;
    auto diff = [&](std::vector<Pair>& now, std::vector<Pair>& raw, std::vector<Pair>& before,
                    PhysicsEvent::Type begin, PhysicsEvent::Type end) {
        if (current && now == raw) return;
        raw = now;
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end()), now.end());
        auto emit = [&](const Pair& p, PhysicsEvent::Type type) {
            const Body* a = bodyAt(p.a);
            const Body* b = bodyAt(p.b);
            events_.push_back({type, idOf(p.a), idOf(p.b), a ? a->userValue : 0, b ? b->userValue : 0});
        };
        size_t i = 0, j = 0;
        while (i < now.size() || j < before.size()) {
            if (j == before.size() || (i < now.size() && now[i] < before[j])) {
                emit(now[i++], begin);
            } else if (i == now.size() || before[j] < now[i]) {
                emit(before[j++], end);
            } else {
                ++i;
                ++j;
            }
        }
        before.swap(now);
    };
    diff(scratchOverlaps_, rawOverlaps_, overlaps_, PhysicsEvent::TriggerEnter, PhysicsEvent::TriggerExit);
    diff(scratchContacts_, rawContacts_, contacts_, PhysicsEvent::ContactBegin, PhysicsEvent::ContactEnd);
    rawCurrent_ = true;
}

}  // namespace hh::bullet
