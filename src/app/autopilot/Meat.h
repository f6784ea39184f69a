// The dog's weakness: a piece of meat lying within its smell turns it from
// the player to the meat for a minute, blind to everything else. The meat
// is cut from the carcass with the knife and carried like any item; held,
// the dog is let come rather than run from, and the meat is dropped (the
// HUD's drop button) once the dog is near enough to smell it where it falls.
#pragma once

#include "app/autopilot/Steps.h"

namespace hh::autopilot {

struct Pilot;
struct Hunter;

class Meat {
  public:
    explicit Meat(Pilot& pilot) : p_(pilot) {}

    bool inHand() const;
    // Held, the dog is no one to run from: it is waited for.
    bool welcomes(const Hunter& h) const;
    // Held with the dog awake and near: dropped for it; true when it was.
    bool throwIfNear();
    // Cuts the meat from `carcass` (the knife taken first) unless it lies
    // cut already, takes it, and goes to meet the dog with it until it has
    // been thrown; nothing when there is no dog (Ghost mode) or it is eating
    // already. The plan's tool stays the one taken last before.
    void lure(const char* carcass, const char* meat, const char* knife);

  private:
    const Hunter* dog();
    // The meat `meat` is cut from the carcass (lies anywhere but in it).
    static bool cut(Pilot& p, const char* meat);

    Pilot& p_;
};

namespace verbs {
void lure(Pilot& pilot, const Step& step);
}

// Throws the dog off with the meat of `carcass` (ground model `meat`,
// cut with the ground model `knife`).
constexpr Step lure(const char* carcass, const char* meat, const char* knife) {
    return {.act = verbs::lure, .object = carcass, .item = meat, .target = knife};
}

}  // namespace hh::autopilot
