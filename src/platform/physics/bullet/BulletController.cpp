// The capsule character controller: our own sweep-and-slide over
// convexSweepTest, with a pair-caching ghost object to get out of penetration
// (a sweep misses what the capsule already overlaps).
#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/BulletWorld.h"

namespace hh::bullet {

namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxRecoverPasses = 4;
constexpr float kMinMove = 1e-5f;

const btVector3 kUp(0, 1, 0);

// Closest solid hit of a swept capsule, skipping the controller itself,
// triggers, masked-out layers and surfaces it is moving away from (so a
// capsule resting against a wall can leave it).
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    const Body& self;
    btVector3 dir;
    SweepHit hit;
    bool found = false;

    SweepCallback(const Body& s, const btVector3& d) : self(s), dir(d) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Body* b = bodyOf(o);
        if (!b || b == &self || !o->hasContactResponse()) return false;
        return self.collidesWithLayer(b->layer) && b->collidesWithLayer(self.layer);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.fuzzyZero()) return m_closestHitFraction;
        n.normalize();
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit = {float(r.m_hitFraction), r.m_hitPointLocal, n, r.m_hitCollisionObject};
        found = true;
        return r.m_hitFraction;
    }
};

struct ProbeCallback final : btCollisionWorld::ClosestRayResultCallback {
    const Body& self;
    ProbeCallback(const Body& s, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Body* b = bodyOf(o);
        if (!b || b == &self || !o->hasContactResponse()) return false;
        return self.collidesWithLayer(b->layer) && b->collidesWithLayer(self.layer);
    }
};

// The ghost's pairs with what it cannot bump into (a trigger) give it
// nothing to get out of; their overlaps are the step's business.
void recoveryNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                          const btDispatcherInfo& info) {
    auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!o0->hasContactResponse() || !o1->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

// The rounded bottom touching the edge of a step reports a slanted normal
// although the step's top is flat: below the capsule, the surface under the
// contact point decides, found by a short ray just past the edge.
bool BulletWorld::walkableBelow(const Body& b, const btVector3& centre, const SweepHit& hit) const {
    if (hit.normal.y() >= b.ctl.minWalkableY) return true;
    float lowSphereY = centre.y() - (b.ctl.height * 0.5f - b.ctl.radius);
    if (hit.point.y() > lowSphereY) return false;
    btVector3 across(hit.normal.x(), 0, hit.normal.z());
    if (across.length2() > 1e-8f) across.normalize();
    btVector3 from = hit.point - across * 0.02f + btVector3(0, 0.05f, 0);
    btVector3 to = from - btVector3(0, 0.1f, 0);
    ProbeCallback cb(b, from, to);
    world_->rayTest(from, to, cb);
    return cb.hasHit() && cb.m_hitNormalWorld.normalized().y() >= b.ctl.minWalkableY;
}

BodyId BulletWorld::createController(const ControllerDesc& desc, std::string* error) {
    std::string problem = checkControllerDesc(desc);
    if (!problem.empty()) {
        if (error) *error = problem;
        return {};
    }
    Body& b = *allocate();
    b.kind = BodyKind::Kinematic;
    b.controller = true;
    b.enabled = desc.enabled;
    b.layer = desc.layer;
    b.mask = desc.collisionMask;
    b.userValue = desc.userValue;
    b.useGravity = false;
    ControllerState& c = b.ctl;
    c.radius = desc.radius;
    c.height = std::max(desc.height, 2 * desc.radius);
    c.center = desc.center;
    c.stepOffset = desc.stepOffset;
    c.minWalkableY = std::cos(desc.slopeLimit * kDegToRad) - 1e-4f;
    c.skin = desc.skinWidth;
    c.pushFactor = desc.pushFactor;

    auto shape = std::make_unique<btCapsuleShape>(c.radius, c.height - 2 * c.radius);
    b.shape = shape.get();
    b.shapes.push_back(std::move(shape));
    b.ghost = std::make_unique<btPairCachingGhostObject>();
    b.ghost->setCollisionShape(b.shape);
    // Kinematic: bodies bump into it as into a moving wall, it never joins
    // their simulation islands (they may sleep beside it), and the solver
    // never moves it.
    b.ghost->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
    b.ghost->setUserPointer(&b);
    b.ghost->setUserIndex(int(b.index));
    b.ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(desc.position + c.center)));
    if (b.enabled) addToWorld(b);
    return b.id();
}

btVector3 BulletWorld::controllerCentre(const Body& b) const {
    return b.ghost->getWorldTransform().getOrigin();
}

void BulletWorld::placeController(Body& b, const btVector3& centre) {
    const btVector3 was = b.ghost->getWorldTransform().getOrigin();
    b.ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
    if (!b.inWorld) return;
    btVector3 lo, hi;
    b.shape->getAabb(b.ghost->getWorldTransform(), lo, hi);
    if (was != centre) {
        btVector3 wasLo, wasHi;
        b.shape->getAabb(btTransform(btQuaternion::getIdentity(), was), wasLo, wasHi);
        noteMove(wasLo, wasHi, lo, hi, &b);
    }
    // Updating the box also refreshes the ghost's pair cache right away.
    broadphase_->setAabb(b.ghost->getBroadphaseHandle(), lo, hi, dispatcher_.get());
}

std::optional<SweepHit> BulletWorld::sweep(const Body& b, const btVector3& from, const btVector3& to) const {
    btVector3 d = to - from;
    if (d.length2() < kMinMove * kMinMove) return std::nullopt;
    SweepCallback cb(b, d.normalized());
    btTransform t0(btQuaternion::getIdentity(), from), t1(btQuaternion::getIdentity(), to);
    world_->convexSweepTest(static_cast<const btConvexShape*>(b.shape), t0, t1, cb, 0);
    if (!cb.found) return std::nullopt;
    return cb.hit;
}

// Pushes the capsule out of whatever it overlaps, deepest point of each
// manifold first, a few passes for corners.
void BulletWorld::recoverFromPenetration(Body& b) {
    btManifoldArray manifolds;
    for (int pass = 0; pass < kMaxRecoverPasses; ++pass) {
        placeController(b, controllerCentre(b));
        btHashedOverlappingPairCache* cache = b.ghost->getOverlappingPairCache();
        dispatcher_->setNearCallback(&recoveryNearCallback);
        dispatcher_->dispatchAllCollisionPairs(cache, world_->getDispatchInfo(), dispatcher_.get());
        dispatcher_->setNearCallback(&btCollisionDispatcher::defaultNearCallback);
        btVector3 push(0, 0, 0);
        bool any = false;
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            btCollisionObject* other = o0 == b.ghost.get() ? o1 : o0;
            if (!other->hasContactResponse() || !pair.m_algorithm) continue;
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size(); ++m) {
                const btPersistentManifold* mf = manifolds[m];
                float sign = mf->getBody0() == b.ghost.get() ? -1.0f : 1.0f;
                float deepest = 0;
                btVector3 normal(0, 0, 0);
                for (int p = 0; p < mf->getNumContacts(); ++p) {
                    const btManifoldPoint& pt = mf->getContactPoint(p);
                    if (pt.getDistance() < deepest) {
                        deepest = pt.getDistance();
                        normal = pt.m_normalWorldOnB * sign;
                    }
                }
                if (deepest < -1e-4f) {
                    // Out to the skin gap, as far as a sweep would have stopped.
                    push += normal * (deepest - b.ctl.skin);
                    any = true;
                }
            }
        }
        if (!any) break;
        placeController(b, controllerCentre(b) + push);
    }
}

void BulletWorld::recordHit(Body& b, const SweepHit& hit, Vec3 moveDir, float moveLength) {
    const Body* other = bodyOf(hit.object);
    if (!other) return;
    b.ctl.hits.push_back({other->id(), other->userValue, hv(hit.point), hv(hit.normal), moveDir, moveLength});
}

void BulletWorld::pushBody(Body& b, const SweepHit& hit, const btVector3& velocity) {
    Body* other = bodyOf(hit.object);
    if (!other || other->kind != BodyKind::Dynamic || !other->rigid || b.ctl.pushFactor <= 0) return;
    btRigidBody& r = *other->rigid;
    r.activate(true);
    r.applyImpulse(velocity * b.ctl.pushFactor, hit.point - r.getCenterOfMassPosition());
}

// What every try at one move starts from.
struct BulletWorld::MovePlan {
    btVector3 recovered;    // the capsule's centre once out of penetration
    btVector3 horizontal;   // the move across
    float rise = 0;         // the move up (a jump)
    float fall = 0;         // the move down (gravity)
    float startBottom = 0;  // the capsule's bottom before the move
};

// Where one try ended, and what it met on the way.
struct BulletWorld::MoveAttempt {
    btVector3 pos;
    uint32_t flags = CollisionNone;
    bool onGround = false;
    std::vector<std::pair<SweepHit, bool>> hits;  // hit, may push
};

namespace {

uint32_t classify(const ControllerState& c, const btVector3& n) {
    if (n.y() >= c.minWalkableY) return CollisionBelow;
    if (n.y() <= -0.7f) return CollisionAbove;
    return CollisionSides;
}

}  // namespace

float BulletWorld::climb(const Body& b, const MovePlan& plan, float stepUp, MoveAttempt& out) const {
    const ControllerState& c = b.ctl;
    float climbed = 0;
    float up = plan.rise + stepUp;
    if (up > kMinMove) {
        auto h = sweep(b, out.pos, out.pos + kUp * up);
        float made = h ? std::max(0.0f, h->fraction * up - c.skin) : up;
        out.pos += kUp * made;
        if (h && made < plan.rise) {
            out.flags |= CollisionAbove;
            out.hits.push_back({*h, true});
        }
        climbed = std::max(0.0f, made - plan.rise);
    }
    return climbed;
}

void BulletWorld::slideAcross(const Body& b, const MovePlan& plan, MoveAttempt& out) const {
    const ControllerState& c = b.ctl;
    btVector3 remaining = plan.horizontal;
    const btVector3 intended =
        plan.horizontal.fuzzyZero() ? btVector3(0, 0, 0) : plan.horizontal.normalized();
    for (int i = 0; i < kMaxSlides; ++i) {
        float len = remaining.length();
        if (len < kMinMove) break;
        btVector3 dir = remaining / len;
        auto h = sweep(b, out.pos, out.pos + remaining);
        if (!h) {
            out.pos += remaining;
            break;
        }
        float travel = std::max(0.0f, h->fraction * len - c.skin);
        out.pos += dir * travel;
        btVector3 n = h->normal;
        out.flags |= classify(c, n);
        out.hits.push_back({*h, n.y() < c.minWalkableY});
        // Too steep to walk: it blocks like a wall, so sliding never lifts
        // the capsule up the slope.
        if (n.y() < c.minWalkableY) {
            n.setY(0);
            if (n.length2() < 1e-6f) break;
            n.normalize();
        }
        btVector3 rest = remaining - dir * travel;
        rest -= n * rest.dot(n);
        if (rest.dot(intended) <= 0) break;
        remaining = rest;
    }
}

void BulletWorld::settle(const Body& b, const MovePlan& plan, float stepUp, float climbed,
                         MoveAttempt& out) const {
    const ControllerState& c = b.ctl;
    btVector3 down = -kUp * (plan.fall + climbed);
    for (int i = 0; i < kMaxSlides; ++i) {
        float len = down.length();
        if (len < kMinMove) break;
        btVector3 dir = down / len;
        auto h = sweep(b, out.pos, out.pos + down);
        if (!h) {
            out.pos += down;
            break;
        }
        float travel = std::max(0.0f, h->fraction * len - c.skin);
        out.pos += dir * travel;
        out.hits.push_back({*h, false});
        if (walkableBelow(b, out.pos, *h)) {
            out.flags |= CollisionBelow;
            // Ground above the step offset was reached by climbing onto an
            // edge: that is no step.
            out.onGround = stepUp == 0 || h->point.y() <= plan.startBottom + c.stepOffset + 0.01f;
            break;
        }
        out.flags |= classify(c, h->normal);
        // Steep ground under the capsule: slide down along it.
        btVector3 rest = down - dir * travel;
        rest -= h->normal * rest.dot(h->normal);
        if (rest.y() >= 0) break;
        down = rest;
    }
}

// One try: up (jump and step probe), across with slides, then down by the
// step climbed plus the fall.
BulletWorld::MoveAttempt BulletWorld::attemptMove(const Body& b, const MovePlan& plan, float stepUp) const {
    MoveAttempt out;
    out.pos = plan.recovered;
    const float climbed = climb(b, plan, stepUp, out);
    slideAcross(b, plan, out);
    settle(b, plan, stepUp, climbed, out);
    return out;
}

// With a step to climb, the try over the step or the one on the level,
// whichever got where the move meant to go.
BulletWorld::MoveAttempt BulletWorld::bestAttempt(const Body& b, const MovePlan& plan, float stepUp) const {
    MoveAttempt out = attemptMove(b, plan, stepUp);
    if (stepUp <= 0) return out;
    // A step climbed must end on walkable ground; otherwise it was a steep
    // slope or a ledge, and the move is made again on the level.
    if (!out.onGround) return attemptMove(b, plan, 0);
    // Lifted by the step, the top of the capsule can catch a low edge above
    // (a door lintel) that the level move passes under: when the climb got
    // less far across, the level move is taken.
    auto across = [&](const MoveAttempt& o) {
        btVector3 d = o.pos - plan.recovered;
        return btVector3(d.x(), 0, d.z()).length();
    };
    float made = across(out);
    if (made < plan.horizontal.length() * 0.9f) {
        MoveAttempt level = attemptMove(b, plan, 0);
        if (across(level) > made + kMinMove) out = std::move(level);
    }
    return out;
}

uint32_t BulletWorld::move(BodyId id, Vec3 displacement, float dt) {
    Body* bp = find(id);
    if (!bp || !bp->controller) return CollisionNone;
    Body& b = *bp;
    ControllerState& c = b.ctl;
    // Steps are climbed only from the ground: in the air a ledge is a wall.
    const bool wasGrounded = c.flags & CollisionBelow;
    c.hits.clear();
    c.flags = CollisionNone;
    c.velocity = {};
    if (!b.inWorld || !std::isfinite(displacement.x) || !std::isfinite(displacement.y) ||
        !std::isfinite(displacement.z))
        return CollisionNone;

    const btVector3 start = controllerCentre(b);
    MoveMemo& memo = c.memo;
    if (memo.valid && memo.start == start && memo.displacement == displacement && memo.dt == dt &&
        memo.wasGrounded == wasGrounded && !changedSince(memo.mark, memo.lo, memo.hi, &b)) {
        memo.mark = changeCount();
        c.hits = memo.hits;
        c.flags = memo.flags;
        placeController(b, memo.end);
        c.velocity = memo.velocity;
        return c.flags;
    }
    memo.valid = false;
    const float moveLength = displacement.length();
    const Vec3 moveDir = displacement.normalized();
    const btVector3 velocity = dt > 0 ? bt(displacement) / dt : btVector3(0, 0, 0);

    recoverFromPenetration(b);
    MovePlan plan;
    plan.recovered = controllerCentre(b);
    plan.startBottom = plan.recovered.y() - c.height * 0.5f;
    plan.horizontal = btVector3(displacement.x, 0, displacement.z);
    plan.rise = std::max(0.0f, displacement.y);
    plan.fall = std::max(0.0f, -displacement.y);

    const float stepUp = wasGrounded && plan.horizontal.length2() > kMinMove * kMinMove ? c.stepOffset : 0.0f;
    MoveAttempt out = bestAttempt(b, plan, stepUp);

    for (const auto& [hit, mayPush] : out.hits) {
        recordHit(b, hit, moveDir, moveLength);
        if (mayPush) pushBody(b, hit, velocity);
    }
    placeController(b, out.pos);
    c.flags = out.flags;
    if (dt > 0) c.velocity = hv(out.pos - start) / dt;
    // Remembered only when all it met stands still (no push, and a body that
    // moves logs its moves anyway), for the part of the world it could have
    // met: the capsule's box grown by the move, a step and the recovery's reach.
    const bool allStatic = std::all_of(c.hits.begin(), c.hits.end(), [&](const ControllerContact& h) {
        const Body* o = find(h.body);
        return o && o->kind == BodyKind::Static && !o->controller;
    });
    if (allStatic) {
        btVector3 lo, hi;
        b.shape->getAabb(btTransform(btQuaternion::getIdentity(), start), lo, hi);
        const float reach = moveLength + c.stepOffset + c.skin + 0.1f;
        memo = {true,
                start,
                out.pos,
                displacement,
                dt,
                wasGrounded,
                changeCount(),
                lo - btVector3(reach, reach, reach),
                hi + btVector3(reach, reach, reach),
                c.flags,
                c.velocity,
                c.hits};
    }
    return c.flags;
}

uint32_t BulletWorld::collisionFlags(BodyId id) const {
    Body* b = find(id);
    return b && b->controller ? b->ctl.flags : CollisionNone;
}

bool BulletWorld::isGrounded(BodyId id) const {
    return collisionFlags(id) & CollisionBelow;
}

const std::vector<ControllerContact>& BulletWorld::controllerHits(BodyId id) const {
    static const std::vector<ControllerContact> none;
    Body* b = find(id);
    return b && b->controller ? b->ctl.hits : none;
}

bool BulletWorld::setControllerHeight(BodyId id, float height) {
    Body* bp = find(id);
    if (!bp || !bp->controller || !std::isfinite(height)) return false;
    Body& b = *bp;
    ControllerState& c = b.ctl;
    float h = std::max(height, 2 * c.radius);
    float delta = h - c.height;
    if (std::abs(delta) < 1e-6f) return true;
    btVector3 centre = controllerCentre(b);
    if (delta > 0 && b.inWorld) {
        // Room to stand: the whole growth must be free above the capsule,
        // since from the ground the floor pushes the taller capsule up by
        // the half that grows into it.
        auto hit = sweep(b, centre, centre + kUp * delta);
        if (hit) return false;
    }
    // Bullet keeps shape data cached in the broadphase and the ghost's pairs:
    // the shape is only swapped while the object is out of the world.
    bool wasIn = b.inWorld;
    removeFromWorld(b);
    c.memo.valid = false;
    auto shape = std::make_unique<btCapsuleShape>(c.radius, h - 2 * c.radius);
    b.ghost->setCollisionShape(shape.get());
    b.shapes.clear();
    b.shape = shape.get();
    b.shapes.push_back(std::move(shape));
    c.height = h;
    b.ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
    if (wasIn) addToWorld(b);
    return true;
}

float BulletWorld::controllerHeight(BodyId id) const {
    Body* b = find(id);
    return b && b->controller ? b->ctl.height : 0.0f;
}

float BulletWorld::controllerRadius(BodyId id) const {
    Body* b = find(id);
    return b && b->controller ? b->ctl.radius : 0.0f;
}

}  // namespace hh::bullet
