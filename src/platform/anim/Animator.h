// Animators: named bool parameters that scripts switch, and procedural poses
// that follow them.
//
// An Animator lists its bool parameters in scene data ("bools": ["walk",
// "idle"]); all start false. Pose components on the animator's object or any
// object below it move their own object while their bool is true: a held
// offset and turn, plus an optional swing (a sine turn about an axis) and bob
// (a vertical bounce), eased in and out over `blend` seconds. Several poses
// on one object add up, from the object's rest pose (its local pose when the
// animator first ran).
//
// Units: scene units, degrees, seconds, cycles per second.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {

class Pose : public Component {
  public:
    std::string when;  // the animator bool that switches the pose on
    Vec3 position;     // held offset from the rest position, parent space
    Vec3 rotation;     // held turn after the rest rotation, Euler degrees
    Vec3 swingAxis = Vec3::right();
    float swing = 0;  // amplitude of the swing, degrees
    float bob = 0;    // amplitude of the bounce, scene units (up only)
    float rate = 1;   // swings per second
    float phase = 0;  // fraction of a cycle, 0..1
    float blend = 0.2f;

    // How far the pose is switched in, 0..1 (the animator eases it).
    float weight() const { return weight_; }

  private:
    friend class Animator;
    float weight_ = 0;
    int whenIndex_ = -1;  // where `when` was last found among the animator's bools
};

class Animator : public Behaviour {
  public:
    std::vector<std::string> bools;

    // Unknown names are ignored: a script may ask for an animation this
    // model does not have, and nothing moves.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    bool hasParameter(std::string_view name) const;
    // The parameters that are true, comma-separated, in declaration order.
    std::string trueBools() const;

    void update() override;

  private:
    // An object below the animator that carries poses, its rest pose and
    // its poses (found once: models are built whole from their templates,
    // and components stay with their object until it goes).
    struct Posed {
        ObjectRef object;
        Vec3 restPosition;
        Quat restRotation;
        std::vector<Pose*> poses;
    };
    void collect();
    void applyPoses(GameObject& g, Posed& posed, float dt);
    bool poseOn(Pose& pose);

    std::vector<char> values_;  // parallel to bools
    std::vector<Posed> posed_;
    bool collected_ = false;
    float clock_ = 0;
};

}  // namespace hh
