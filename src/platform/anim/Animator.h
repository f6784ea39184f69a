// An animator with named bool parameters, and optional procedural poses.
//
// Scripts switch parameters by name (setBool); what a parameter does is scene
// data. Each parameter may carry a pose of the animator's own object: while
// the parameter is true the object eases towards that local position and
// rotation over `blendTime` seconds (the first true parameter in declaration
// order wins). Without poses the animator only holds its parameters, which is
// all an object drawn some other way needs.
//
// Units: scene units, degrees, seconds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace hh {

class Animator : public Behaviour {
  public:
    // The bool parameters, all false at the start.
    std::vector<std::string> parameters;
    // Six numbers per parameter, in parameter order: local position x, y, z
    // and local Euler angles x, y, z. Empty, or exactly six per parameter.
    std::vector<float> poses;
    float blendTime = 0.2f;  // >= 0; 0 jumps straight to the pose

    // An unknown name changes nothing (and reads as false).
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    bool hasParameter(std::string_view name) const;
    // The parameters that are true, comma separated, in declaration order.
    std::string trueParameters() const;

    void onCreate() override;
    void update() override;

  private:
    int index(std::string_view name) const;
    int posed() const;  // the parameter whose pose applies, or -1
    std::vector<char> values_;
    bool snap_ = true;  // the first pose is taken at once
};

}  // namespace hh
