// Collider components: the shapes a scene object occupies in the physics
// world, and which of them the navigation bake reads.
//
// Units: scene units, in the object's own frame; the object's scale is baked
// into the sizes when the body is built. All colliders of one object form one
// solid body (with the object's Rigidbody, if any) and its trigger colliders
// one trigger body. Without a Rigidbody the body is static until a script
// moves the object or a parent; from then on it follows the transform as a
// kinematic body, so trigger volumes notice it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

class Collider : public Component {
  public:
    Vec3 center;  // shape centre in the object's frame
    bool isTrigger = false;
    // What the navigation bake makes of it: "none", "walkable" or "obstacle"
    // (boxes and meshes only).
    std::string nav = "none";
    // Enabled on an active object and set up: it is in the world.
    bool participating() const { return participating_; }
    // The scene-data "enabled" value; fields are set before the component
    // belongs to an object.
    bool enabledField() const { return attached_ ? enabled() : startEnabled_; }
    void setEnabledField(bool on);

  protected:
    void onAttach() override;
    void onActivate() override;
    void onDeactivate() override;
    void onRemove() override;

  private:
    void changed();

    bool participating_ = false;
    bool attached_ = false;
    bool startEnabled_ = true;
};

// Raised on the collider's scene when it starts or stops taking part in the
// world: enabled or disabled, its object shown or hidden, or removed (then
// participating() is false). The navigation system hears of the colliders
// marked for its bake this way.
struct ColliderChanged {
    const Collider& collider;
};

class BoxCollider : public Collider {
  public:
    Vec3 size = Vec3::one();  // full edge lengths
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
};

// Upright along the object's y; height end to end, caps included.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
};

// A static triangle mesh: `vertices` as x, y, z triples and `indices` three
// per triangle, in the object's frame. It never joins a dynamic body.
class MeshCollider : public Collider {
  public:
    std::vector<float> vertices;
    std::vector<float> indices;  // whole numbers; scene data has no integer lists
    // The triangles in world space, for the navigation bake; empty with an
    // error message when the data is malformed.
    bool worldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices, std::string& error) const;
};

}  // namespace hh
