// The capsule a walking character moves with: sweeps and slides instead of
// forces. The capsule is upright, centred at the object's position + center.
//
// Disabling it (Component::setEnabled) takes it out of the world; enabling it
// again places it at the object's current position, which is how a script
// teleports the player. A script that moves the object's transform also moves
// the capsule there before the next step.
//
// Units: scene units, degrees, seconds.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

class CharacterController : public Component {
  public:
    float radius = 0.5f;
    Vec3 center;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;
    float skinWidth = 0.08f;

    // Below, sides and above bits of a move (the values of CollisionFlags).
    static constexpr uint32_t Sides = 1, Above = 2, Below = 4;

    // Moves by `displacement` as far as the world lets it and puts the object
    // there. Its collisions reach the object's behaviours (onControllerHit)
    // after the next physics step. Returns the collision flags; 0 when the
    // controller is disabled or has no world.
    uint32_t move(Vec3 displacement);
    uint32_t collisionFlags() const { return flags_; }
    // The last move touched walkable ground.
    bool isGrounded() const;
    // Distance of the last move over its time, m/s.
    Vec3 velocity() const;
    // The capsule's bottom stays put; growing needs room above. False when
    // there was no room (the height is unchanged then).
    bool setHeight(float h);
    // End to end, caps included.
    float height() const { return height_; }

    bool participating() const { return participating_; }

  protected:
    void onAttach() override;
    void onActivate() override;
    void onDeactivate() override;
    void onRemove() override;

  private:
    bool participating_ = false;
    uint32_t flags_ = 0;
    float height_ = 2.0f;
    bool attached_ = false;  // fields are set from scene data before this
    bool startEnabled_ = true;
    friend struct CharacterControllerFields;
};

}  // namespace hh
