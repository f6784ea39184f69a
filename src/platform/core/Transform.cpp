/*
 * Derives world poses by walking up the parent chain, and turns world values back into the local
 * ones that are stored. No derived value is cached, so a change to a parent shows in its children
 * at their next query. World setters end in the header's local setters, whose touch() counts the
 * change and reports the transform to its scene. Re-parenting goes through detachFromParent, so
 * the child list and the child's parent pointer change together.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh {

namespace {

// A point through each transform of the chain in turn, its own scale,
// rotation and position. The same map as the chain's matrices, without
// building, multiplying or inverting any: the physics bridge asks for the
// pose of every body at every step.
Vec3 toWorld(const Transform* t, Vec3 p) {
    for (; t; t = t->parent()) p = t->localPosition() + t->localRotation() * scale(t->localScale(), p);
    return p;
}

// toLocal divides by each of these scales, so a single zero component anywhere up the chain rules
// it out.
bool invertible(const Transform* t) {
    for (; t; t = t->parent()) {
        Vec3 s = t->localScale();
        if (s.x == 0 || s.y == 0 || s.z == 0) return false;
    }
    return true;
}

// Undoes the outermost transform first by recursing to the root. With an unrotated parent at x =
// 10 scaled by 2, world x = 14 becomes (14 - 10) / 2 = 2.
Vec3 toLocal(const Transform* t, Vec3 world) {
    if (!t) return world;
    Vec3 v = t->localRotation().conjugate() * (toLocal(t->parent(), world) - t->localPosition());
    Vec3 s = t->localScale();
    return {v.x / s.x, v.y / s.y, v.z / s.z};
}

}  // namespace

void Transform::noteMoved() {
    owner_.scene().transformMoved(*this);
}

Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    return toWorld(parent_, localPosition_);
}

void Transform::setPosition(Vec3 world) {
    if (!parent_ || invertible(parent_)) {
        setLocalPosition(toLocal(parent_, world));
        return;
    }
    // A parent scaled to nothing: whatever the matrix inverse makes of it.
    setLocalPosition(parent_->localToWorld().inverted().transformPoint(world));
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    // The conjugate is the inverse only for unit quaternions, which setLocalRotation keeps by
    // normalizing.
    setLocalRotation(parent_ ? parent_->rotation().conjugate() * world : world);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    // Closer than a millionth of a unit there is no usable direction, so the rotation stays as it
    // is.
    if (dir.lengthSquared() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, up));
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->isChildOf(*this))) return;  // no cycles
    // The world pose has to be read while the old parent is still linked. Scale is not
    // compensated, so the world scale may change even with worldStays.
    Vec3 p = position();
    Quat r = rotation();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldStays) {
        setPosition(p);
        setRotation(r);
    }
    // Counts a change even when the local values stayed, since the world pose may now differ.
    touch();
    owner_.parentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

static Transform* findChildNamed(const Transform& t, std::string_view name) {
    for (Transform* c : t.children())
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

Transform* Transform::find(std::string_view path) const {
    if (path.find('/') == std::string_view::npos) {
        // A bare name is searched depth-first through all descendants.
        for (Transform* c : children_) {
            if (c->gameObject().name() == path) return c;
            if (Transform* deep = c->find(path)) return deep;
        }
        return nullptr;
    }
    const Transform* at = this;
    size_t start = 0;
    // An empty last part is still looked up: "Arm/" asks for a child of Arm whose name is empty.
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        at = findChildNamed(*at, part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at);
}

}  // namespace hh
