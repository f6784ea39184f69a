/*
 * Keeps colliders in step with the physics system and turns mesh data into world-space triangles.
 * Activation, deactivation and removal share one order: set the participation flag, have the
 * system refresh or forget the object, then raise ColliderChanged, so listeners find the flag
 * already up to date. An enabled value set before attachment is held back and applied on attach.
 * The registrations at the end expose the fields to scene data.
 */
#include "platform/physics/Colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"

namespace hh {

void Collider::onAttach() {
    attached_ = true;
    if (!startEnabled_) setEnabled(false);
}

void Collider::setEnabledField(bool on) {
    if (attached_)
        setEnabled(on);
    else
        startEnabled_ = on;
}

void Collider::onActivate() {
    participating_ = true;
    if (PhysicsSystem* s = PhysicsSystem::of(gameObject())) s->refresh(gameObject());
    changed();
}

void Collider::onDeactivate() {
    participating_ = false;
    if (PhysicsSystem* s = PhysicsSystem::of(gameObject())) s->refresh(gameObject());
    changed();
}

void Collider::onRemove() {
    participating_ = false;
    if (PhysicsSystem* s = PhysicsSystem::of(gameObject())) s->forget(gameObject());
    changed();
}

// The event carries a reference, and onRemove raises it too, so a listener should read what it
// needs at once and not keep the reference.
void Collider::changed() {
    gameObject().scene().events().raise(ColliderChanged{*this});
}

// Appends to both lists, so several meshes can be gathered into one pair. Every check runs before
// the first write, which leaves the lists as they were when the data is refused.
bool MeshCollider::worldTriangles(std::vector<Vec3>& out, std::vector<int>& outIndices,
                                  std::string& error) const {
    if (vertices.size() % 3 != 0) {
        error = "vertices must be x, y, z triples, got " + std::to_string(vertices.size()) + " numbers";
        return false;
    }
    if (indices.empty() || indices.size() % 3 != 0) {
        error = "indices must come three per triangle, got " + std::to_string(indices.size());
        return false;
    }
    const size_t count = vertices.size() / 3;
    for (size_t i = 0; i < indices.size(); ++i) {
        float f = indices[i];
        // The negated comparison rejects NaN along with negatives, and the last test rejects
        // infinity. With 9 vertex numbers count is 3: 0, 1 and 2 pass, while 3, 1.5 and -1 fail.
        if (!(f >= 0) || f != std::floor(f) || f >= static_cast<float>(count)) {
            error = "index " + std::to_string(i) + " is not a vertex number below " + std::to_string(count);
            return false;
        }
    }
    const Transform& t = transform();
    // Shifts this mesh's indices past the vertices already in the list: with 4 there, index 2 is
    // written as 6.
    const int base = static_cast<int>(out.size());
    // The centre is added before the transform, since it is an offset in the object's own frame.
    for (size_t i = 0; i < count; ++i)
        out.push_back(
            t.transformPoint(Vec3{vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]} + center));
    for (float f : indices) outIndices.push_back(base + static_cast<int>(f));
    return true;
}

HH_COMPONENT(BoxCollider, "BoxCollider") {
    t.field("size", &BoxCollider::size);
    t.field<Vec3>("center", &BoxCollider::center);
    t.field<bool>("isTrigger", &BoxCollider::isTrigger);
    t.choice("nav", &BoxCollider::nav, {"none", "walkable", "obstacle"});
    t.property<bool>(
        "enabled", [](const BoxCollider& c) { return c.enabledField(); },
        [](BoxCollider& c, bool on) { c.setEnabledField(on); });
}

HH_COMPONENT(SphereCollider, "SphereCollider") {
    t.field("radius", &SphereCollider::radius);
    t.field<Vec3>("center", &SphereCollider::center);
    t.field<bool>("isTrigger", &SphereCollider::isTrigger);
    t.property<bool>(
        "enabled", [](const SphereCollider& c) { return c.enabledField(); },
        [](SphereCollider& c, bool on) { c.setEnabledField(on); });
}

HH_COMPONENT(CapsuleCollider, "CapsuleCollider") {
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field<Vec3>("center", &CapsuleCollider::center);
    t.field<bool>("isTrigger", &CapsuleCollider::isTrigger);
    t.property<bool>(
        "enabled", [](const CapsuleCollider& c) { return c.enabledField(); },
        [](CapsuleCollider& c, bool on) { c.setEnabledField(on); });
}

// Unlike the other three shapes, no isTrigger field is registered, so it keeps its default of
// false unless code sets it.
HH_COMPONENT(MeshCollider, "MeshCollider") {
    t.field("vertices", &MeshCollider::vertices);
    t.field("indices", &MeshCollider::indices);
    t.field<Vec3>("center", &MeshCollider::center);
    t.choice("nav", &MeshCollider::nav, {"none", "walkable", "obstacle"});
    t.property<bool>(
        "enabled", [](const MeshCollider& c) { return c.enabledField(); },
        [](MeshCollider& c, bool on) { c.setEnabledField(on); });
}

}  // namespace hh
