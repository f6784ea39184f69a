// A navigation agent on a scene object: it walks the scene's baked mesh to a
// destination, and the object follows it every frame, turned to face the way
// it walks (its forward is its walking direction).
//
// Units: metres, seconds, m/s, m/s^2, degrees per second. Without a mesh (a
// failed bake, or a scene with none) the agent stands still and every call is
// harmless.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

class NavAgent : public Component {
  public:
    float acceleration = 8.0f;
    float radius = 0.4f;
    float height = 1.8f;
    float angularSpeed = 120.0f;  // kept for scene data; facing follows the velocity

    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);

    // Walks to the mesh point nearest `target` and clears the stop flag.
    // False when there is no mesh or no agent.
    bool setDestination(Vec3 target);
    // The snapped destination, or the object's position without one.
    Vec3 destination() const;
    bool hasPath() const;
    // Halted where it is (the destination is kept) / walks on.
    bool isStopped() const;
    void setStopped(bool stopped);
    // Forgets the destination; the agent slows to a stand.
    void resetPath();
    // Places the agent (and its object) at the mesh point nearest `position`.
    bool warp(Vec3 position);
    // Metres still to walk; 0 without a destination.
    float remainingDistance() const;
    Vec3 velocity() const;

  protected:
    void onAttach() override { attached_ = true; }
    void onActivate() override;
    void onDeactivate() override;
    void onRemove() override;

  private:
    friend class NavSystem;
    float speed_ = 3.5f;
    int id_ = -1;  // the world's agent id while it takes part
    // Asked for before the agent was placed (before the bake).
    bool wantsDestination_ = false;
    Vec3 wantedDestination_;
    bool wantsStop_ = false;
    bool attached_ = false;  // fields are set from scene data before this
};

}  // namespace hh
