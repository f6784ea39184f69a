// Position, rotation and scale of an object, relative to its parent.
//
// Units: scene units and degrees. World values are derived from the parent
// chain each time they are asked for; chains are shallow in this game.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace hh {

class GameObject;

class Transform {
  public:
    // `sceneChanges` is the scene's count of transform changes (see
    // Scene::transformChanges), which every change of this one bumps.
    Transform(GameObject& owner, uint64_t& sceneChanges) : owner_(owner), sceneChanges_(sceneChanges) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touch();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        touch();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;
    Mat4 localToWorld() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    // Turns +z towards `target` (a world point), with `up` as the up hint.
    void lookAt(Vec3 target, Vec3 up = Vec3::up());
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    // Rotates about a world axis through the object's position.
    void rotate(Vec3 axis, float degrees) { setRotation(Quat::angleAxis(degrees, axis) * rotation()); }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }

    Transform* parent() const { return parent_; }
    // worldStays keeps the world pose (as a scene editor does); otherwise the
    // local values are kept and the world pose follows the new parent.
    void setParent(Transform* parent, bool worldStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    Transform& root();
    // Finds a descendant by name ("Hand") or path ("Arm/Hand"), inactive ones too.
    Transform* find(std::string_view nameOrPath) const;
    bool isChildOf(const Transform& other) const;

    // Counts every change to this transform's local values; the engine's
    // physics and render bridges use it to notice scripted moves cheaply.
    uint32_t version() const { return version_; }

  private:
    friend class GameObject;
    friend class Scene;
    void touch() {
        ++version_;
        ++sceneChanges_;
        if (!listed_) noteMoved();
    }
    void noteMoved();
    void detachFromParent();

    GameObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint32_t version_ = 0;
    bool listed_ = false;  // in the scene's list of moved transforms
    uint64_t& sceneChanges_;
};

}  // namespace hh
