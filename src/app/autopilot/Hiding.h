// Cabinets to hide in: the one to run to when an antagonist is after the
// player, the wait inside until the hunt is over, and the way out. A cabinet
// takes a player only while nobody sees him (the game refuses the tap
// otherwise), so the run there has to break the line of sight first.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {
struct NavPath;
}

namespace hh::autopilot {

struct Pilot;
struct Hunter;

class Hiding {
  public:
    explicit Hiding(Pilot& pilot) : p_(pilot) {}

    // In a cabinet, not held by anyone.
    bool inCabinet();
    // Runs to a cabinet that the body gets to well before `from` does, by a
    // way that does not pass it, and climbs in once nobody sees the player;
    // true when hidden.
    bool hideFrom(Hunter from);
    // A cabinet near enough to climb into before `from`, who does not see
    // the player yet, comes by.
    bool hideBefore(Hunter from);
    // The last resort, with `from` coming and nowhere to run: a cabinet a
    // few steps off whose door it does not see now, whatever its lead.
    bool hideAtHand(Hunter from);
    // Inside: waits until the hunt is over (the search at the cabinet done,
    // nobody near, nobody who would see the body stepping out), then steps
    // out by the show-me button.
    void stayHidden();

  private:
    struct Cabinet {
        ObjectRef door;
        Vec3 spot;  // on the mesh in front of the door, where it is tapped from
    };
    const std::vector<Cabinet>& cabinets();
    // The cabinet to run to from `from` (who sees the player or not yet),
    // within `farthest` of walk, and how far the walk is.
    std::optional<std::pair<Cabinet, float>> choose(Hunter from, float farthest, bool seen);
    bool runAndHide(Hunter from, const Cabinet& cabinet);
    // Another awake antagonist than `from` would see the body at `spot`, or
    // stands by the way there.
    bool inAnothersWay(Hunter from, Vec3 spot, const NavPath& way);
    bool safeToLeave(float hiddenFor);

    Pilot& p_;
    std::vector<Cabinet> all_;
    uint64_t allVersion_ = ~uint64_t{0};
};

}  // namespace hh::autopilot
