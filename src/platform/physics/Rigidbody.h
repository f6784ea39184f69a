// A rigid body on a scene object: gravity, forces, drag and the kinematic
// switch. The object's colliders give its shape; without a solid collider it
// has no body and forces do nothing. Adding one at run time to an object that
// already has colliders (a falling lid) turns those colliders into its shape.
//
// Units: kg, seconds, newtons, m/s. Setting a field from scene data or at run
// time takes effect at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

// Declared here without its values so scripts need not see the physics
// world's header; Rigidbody names the modes scripts use.
enum class ForceMode;

class Rigidbody : public Component {
  public:
    float mass = 1.0f;          // > 0
    float drag = 0.0f;          // >= 0, per second
    float angularDrag = 0.05f;  // >= 0, per second
    bool useGravity = true;

    // Kinematic bodies follow their transform and push dynamic ones; dynamic
    // ones move by gravity, forces and contacts and write their pose back.
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);

    // A force (ForceMode::Force, Acceleration) acts over the next physics
    // step; Impulse and VelocityChange change the velocity at once.
    static const ForceMode Force, Acceleration, Impulse, VelocityChange;
    void addForce(Vec3 force) { addForce(force, Force); }
    void addForce(Vec3 force, ForceMode mode);
    // At a world point, so the body also turns.
    void addForceAtPosition(Vec3 force, Vec3 point) { addForceAtPosition(force, point, Force); }
    void addForceAtPosition(Vec3 force, Vec3 point, ForceMode mode);
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second

    // Pushes mass, drag and gravity to the body after a field changed.
    void apply();

    bool participating() const { return participating_; }

  protected:
    void onAttach() override { attached_ = true; }
    void onActivate() override;
    void onDeactivate() override;
    void onRemove() override;

  private:
    bool participating_ = false;
    bool attached_ = false;  // fields are set from scene data before this
    bool isKinematic_ = false;
};

}  // namespace hh
