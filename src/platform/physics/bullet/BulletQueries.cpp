// Ray, sphere and overlap queries. All of them skip triggers unless asked,
// and casts skip any body that contains their origin: Bullet's ray against a
// convex shape from inside may or may not report it.
#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/BulletWorld.h"

namespace hh::bullet {

namespace {

bool shapeContains(const btCollisionShape* shape, const btVector3& local) {
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 he = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            return std::abs(local.x()) <= he.x() && std::abs(local.y()) <= he.y() &&
                   std::abs(local.z()) <= he.z();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return local.length() <= static_cast<const btSphereShape*>(shape)->getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            float half = cap->getHalfHeight();
            btVector3 axisPoint(0, std::clamp(float(local.y()), -half, half), 0);
            return (local - axisPoint).length() <= cap->getRadius();
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                if (shapeContains(compound->getChildShape(i), compound->getChildTransform(i).invXform(local)))
                    return true;
            return false;
        }
        default:
            return false;
    }
}

bool passes(const btCollisionObject* o, const QueryFilter& f) {
    const Body* b = bodyOf(o);
    if (!b || b->id() == f.ignore) return false;
    if (!f.includeTriggers && !o->hasContactResponse()) return false;
    return (f.layerMask >> b->layer) & 1u;
}

struct RayCallback final : btCollisionWorld::RayResultCallback {
    const QueryFilter& filter;
    btVector3 origin;
    btVector3 normal;

    RayCallback(const QueryFilter& f, const btVector3& o) : filter(f), origin(o) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return passes(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (containsPoint(*r.m_collisionObject, origin)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct SphereCallback final : btCollisionWorld::ConvexResultCallback {
    const QueryFilter& filter;
    btVector3 origin;
    const btCollisionObject* object = nullptr;
    btVector3 point, normal;

    SphereCallback(const QueryFilter& f, const btVector3& o) : filter(f), origin(o) {}

    // A body holding the origin is left out before the cast is computed: a
    // convex cast that starts inside a shape (the caster's own body, as
    // the first-person controller's ground probe starts) is Bullet's most
    // expensive case.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return passes(o, filter) && !containsPoint(*o, origin);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (containsPoint(*r.m_hitCollisionObject, origin)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        object = r.m_hitCollisionObject;
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const QueryFilter& filter;
    std::vector<const Body*> found;

    explicit OverlapCallback(const QueryFilter& f) : filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return passes(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        // One side is the probe sphere, which carries no body.
        const Body* b = bodyOf(w0->getCollisionObject());
        if (!b) b = bodyOf(w1->getCollisionObject());
        if (b) found.push_back(b);
        return 0;
    }
};

// The distance along the ray at which it enters a body's box (its start
// when the box holds it).
float enterDistance(const btBroadphaseProxy* proxy, const btVector3& from, const btVector3& dir,
                    const btVector3& inverse) {
    float enter = 0;
    for (int i = 0; i < 3; ++i) {
        if (dir[i] == 0) continue;
        float t0 = (proxy->m_aabbMin[i] - from[i]) * inverse[i];
        float t1 = (proxy->m_aabbMax[i] - from[i]) * inverse[i];
        enter = std::max(enter, std::min(t0, t1));
    }
    return enter;
}

// The ray's first `length` metres surely pass the box by (with a margin
// for the rounding of the broadphase's own test, which may offer it).
bool missesBox(const btBroadphaseProxy* proxy, const btVector3& from, const btVector3& dir,
               const btVector3& inverse, float length) {
    constexpr float kMargin = 1e-3f;
    float enter = 0, exit = length;
    for (int i = 0; i < 3; ++i) {
        const float lo = proxy->m_aabbMin[i] - kMargin, hi = proxy->m_aabbMax[i] + kMargin;
        if (dir[i] == 0) {
            if (from[i] < lo || from[i] > hi) return true;
            continue;
        }
        float t0 = (lo - from[i]) * inverse[i], t1 = (hi - from[i]) * inverse[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    return enter > exit + kMargin;
}

btVector3 inverseOf(const btVector3& d) {
    btVector3 inverse;
    for (int i = 0; i < 3; ++i) inverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
    return inverse;
}

// Every body whose box the ray crosses, with the distance at which it
// enters that box; the narrowphase then runs nearest first and stops early.
struct RayCandidates final : btBroadphaseRayCallback {
    const QueryFilter& filter;
    btVector3 from, dir;
    std::vector<std::pair<float, const btCollisionObject*>> found;

    RayCandidates(const QueryFilter& f, const btVector3& o, const btVector3& d, float length)
        : filter(f), from(o), dir(d) {
        m_rayDirectionInverse = inverseOf(d);
        for (int i = 0; i < 3; ++i) m_signs[i] = m_rayDirectionInverse[i] < 0;
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!passes(o, filter)) return true;
        found.push_back({enterDistance(proxy, from, dir, m_rayDirectionInverse), o});
        return true;
    }
};

// Every body whose box reaches into a box.
struct BoxCandidates final : btBroadphaseAabbCallback {
    const QueryFilter& filter;
    std::vector<const btBroadphaseProxy*> found;

    explicit BoxCandidates(const QueryFilter& f) : filter(f) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (passes(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter))
            found.push_back(proxy);
        return true;
    }
};

// Exact ray against a box in its own frame, the common case in a house of
// walls; Bullet's general convex cast costs several times more.
std::optional<std::pair<float, btVector3>> rayBox(const btBoxShape& box, const btTransform& t,
                                                  const btVector3& from, const btVector3& dir, float length) {
    btVector3 o = t.invXform(from);
    btVector3 d = t.getBasis().transpose() * dir;
    btVector3 he = box.getHalfExtentsWithMargin();
    float enter = 0, exit = length;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -he[i] || o[i] > he[i]) return std::nullopt;
            continue;
        }
        float t0 = (-he[i] - o[i]) / d[i], t1 = (he[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    if (axis < 0) return std::nullopt;  // starts inside: not reported
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    return std::make_pair(enter, t.getBasis() * n);
}

}  // namespace

bool containsPoint(const btCollisionObject& object, const btVector3& point) {
    return shapeContains(object.getCollisionShape(), object.getWorldTransform().invXform(point));
}

// An unbounded cast ends where it leaves the box round every body, so the
// fractions Bullet works with keep their precision.
float BulletWorld::clampDistance(const btVector3& origin, const btVector3& dir, float maxDistance) const {
    if (std::isfinite(maxDistance)) return maxDistance;
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    float exit = 0;
    for (int axis = 0; axis < 3; ++axis) {
        float d = dir[axis];
        float far = d > 0 ? hi[axis] : lo[axis];
        float t = std::abs(d) > 1e-12f ? (far - origin[axis]) / d : 0.0f;
        exit = std::max(exit, t);
    }
    return exit + 1.0f;
}

std::optional<RayHit> BulletWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           const QueryFilter& filter) const {
    Vec3 dir = direction.normalized();
    if (dir == Vec3{} || !(maxDistance > 0)) return std::nullopt;
    btVector3 from = bt(origin), d = bt(dir);
    float length = clampDistance(from, d, maxDistance);
    btVector3 to = from + d * length;
    RayCandidates candidates(filter, from, d, length);
    broadphase_->rayTest(from, to, candidates);
    return nearestOf(candidates.found, from, d, length, filter);
}

// The bodies near the origin are found once; each ray then looks only at
// those. A body the ray's own search would not have offered is one whose
// box the ray misses, which the narrowphase cannot hit: the answers are the
// ray's own.
std::vector<std::optional<RayHit>> BulletWorld::raycastFan(Vec3 origin, std::span<const Vec3> directions,
                                                           float maxDistance,
                                                           const QueryFilter& filter) const {
    if (!std::isfinite(maxDistance)) return PhysicsWorld::raycastFan(origin, directions, maxDistance, filter);
    std::vector<std::optional<RayHit>> hits(directions.size());
    if (!(maxDistance > 0)) return hits;
    const btVector3 from = bt(origin), reach(maxDistance, maxDistance, maxDistance);
    BoxCandidates near(filter);
    broadphase_->aabbTest(from - reach, from + reach, near);
    std::vector<std::pair<float, const btCollisionObject*>> candidates;
    for (size_t i = 0; i < directions.size(); ++i) {
        Vec3 dir = directions[i].normalized();
        if (dir == Vec3{}) continue;
        const btVector3 d = bt(dir), inverse = inverseOf(d);
        candidates.clear();
        for (const btBroadphaseProxy* proxy : near.found)
            if (!missesBox(proxy, from, d, inverse, maxDistance))
                candidates.push_back({enterDistance(proxy, from, d, inverse),
                                      static_cast<const btCollisionObject*>(proxy->m_clientObject)});
        hits[i] = nearestOf(candidates, from, d, maxDistance, filter);
    }
    return hits;
}

std::optional<RayHit> BulletWorld::nearestOf(
    std::vector<std::pair<float, const btCollisionObject*>>& candidates, const btVector3& from,
    const btVector3& d, float length, const QueryFilter& filter) const {
    std::sort(candidates.begin(), candidates.end(), [](const auto& x, const auto& y) {
        return x.first < y.first || (x.first == y.first && bodyOf(x.second)->index < bodyOf(y.second)->index);
    });
    const btVector3 to = from + d * length;
    const btCollisionObject* best = nullptr;
    float bestDistance = length;
    btVector3 bestNormal(0, 0, 0);
    const btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), to);
    for (const auto& [enter, o] : candidates) {
        if (enter > bestDistance) break;
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            auto hit =
                rayBox(*static_cast<const btBoxShape*>(shape), o->getWorldTransform(), from, d, bestDistance);
            if (hit && hit->first < bestDistance) {
                best = o;
                bestDistance = hit->first;
                bestNormal = hit->second;
            }
            continue;
        }
        // Whatever it reports of a body holding the origin is dropped
        // (RayCallback): not worth the cast.
        if (containsPoint(*o, from)) continue;
        RayCallback cb(filter, from);
        cb.m_closestHitFraction = bestDistance / length;
        btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(o), shape,
                                        o->getWorldTransform(), cb);
        if (cb.m_collisionObject && cb.m_closestHitFraction * length < bestDistance) {
            best = o;
            bestDistance = cb.m_closestHitFraction * length;
            bestNormal = cb.normal;
        }
    }
    const Body* b = bodyOf(best);
    if (!b) return std::nullopt;
    btVector3 n = bestNormal.fuzzyZero() ? -d : bestNormal.normalized();
    return RayHit{b->id(), b->userValue, hv(from + d * bestDistance), hv(n), bestDistance};
}

std::optional<RayHit> BulletWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              const QueryFilter& filter) const {
    Vec3 dir = direction.normalized();
    if (dir == Vec3{} || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    btVector3 from = bt(origin), d = bt(dir);
    float length = clampDistance(from, d, maxDistance);
    // The same cast through a part of the world where nothing changed since
    // has the same answer (the first-person controller's ground probe, each
    // step, of a player standing still).
    auto same = [&](const CastMemo& m) {
        return m.valid && m.origin == origin && m.direction == direction && m.radius == radius &&
               m.maxDistance == maxDistance && m.filter.ignore == filter.ignore &&
               m.filter.layerMask == filter.layerMask && m.filter.includeTriggers == filter.includeTriggers;
    };
    for (CastMemo& m : castMemos_)
        if (same(m)) {
            if (changedSince(m.mark, m.lo, m.hi, nullptr)) {
                m.valid = false;
                break;
            }
            m.mark = changeCount();
            return m.hit;
        }
    const uint64_t mark = changeCount();
    btSphereShape sphere(radius);
    SphereCallback cb(filter, from);
    btTransform t0(btQuaternion::getIdentity(), from), t1(btQuaternion::getIdentity(), from + d * length);
    world_->convexSweepTest(&sphere, t0, t1, cb, 0);
    std::optional<RayHit> hit;
    if (const Body* b = bodyOf(cb.object)) {
        btVector3 n = cb.normal.fuzzyZero() ? -d : cb.normal.normalized();
        hit = RayHit{b->id(), b->userValue, hv(cb.point), hv(n), float(cb.m_closestHitFraction * length)};
    }
    if (std::isfinite(length)) {
        CastMemo& m = castMemos_[nextCastMemo_];
        nextCastMemo_ = (nextCastMemo_ + 1) % kCastMemos;
        btVector3 lo = from, hi = from;
        lo.setMin(t1.getOrigin());
        hi.setMax(t1.getOrigin());
        const btVector3 pad(radius + 0.05f, radius + 0.05f, radius + 0.05f);
        m = {true, origin, direction, radius, maxDistance, filter, mark, lo - pad, hi + pad, hit};
    }
    return hit;
}

std::vector<BodyId> BulletWorld::overlapSphere(Vec3 center, float radius, const QueryFilter& filter) const {
    std::vector<BodyId> ids;
    if (!(radius > 0)) return ids;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
    OverlapCallback cb(filter);
    world_->contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Body* a, const Body* b) { return a->index < b->index; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    for (const Body* b : cb.found) ids.push_back(b->id());
    return ids;
}

}  // namespace hh::bullet
