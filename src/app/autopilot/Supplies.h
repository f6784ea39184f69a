// What a hunted player picks up on the way: energy drinks, the stun gun's
// ammunition and its two parts, none of which takes the hand; and the gun
// assembled at the workbench once both parts are found. Looked for between
// the plan's steps, within a short detour of where the body stands, while
// nobody is after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {
class GameObject;
}

namespace hh::autopilot {

struct Pilot;

class Supplies {
  public:
    explicit Supplies(Pilot& pilot) : p_(pilot) {}

    // Takes what lies in reach and assembles the gun when it can; nothing
    // in Ghost mode, where nobody is to be outrun or stunned.
    void gather();
    // The gun, when it is assembled and lies somewhere (not in the hand).
    GameObject* gunLying();
    bool gunAssembled();

  private:
    struct Supply {
        ObjectRef object;
        const char* kind;  // its script: "BankaEnergy", "Battery", "PartPistol"
    };
    const std::vector<Supply>& supplies();
    bool take(GameObject& object, const char* what, float detour);
    void assemble();

    Pilot& p_;
    std::vector<Supply> all_;
    uint64_t allVersion_ = ~uint64_t{0};
    std::vector<ObjectRef> givenUp_;  // out of reach when tried
};

}  // namespace hh::autopilot
