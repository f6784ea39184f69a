// The antagonists, watched on every step of a walk through the game's own
// flags: being held by one of them, having climbed into a cabinet, being
// seen. Seen, the autopilot runs; the tactics of hunted play (hiding,
// outrunning, stunning, luring) are further answers to the same flags and
// belong here.
#pragma once

namespace hh {
class GameObject;
}

namespace hh::autopilot {

struct Pilot;

class Threats {
  public:
    explicit Threats(Pilot& pilot) : p_(pilot) {}

    // The one who has the player in sight, if any (never in Ghost mode, nor
    // while already running from one).
    GameObject* spotted();
    // Each true when it acted, for a frame or more:
    // in a cabinet (a touch meant for something beside it opened its door):
    // out again by the show-me button;
    bool climbOutOfCabinet();
    // held by one of them (the body does not move until let go at the spawn
    // point): a frame standing still;
    bool waitWhileHeld();
    // seen: a run for a spot well away from the one who saw, by a way that
    // does not pass them, and still there until they lose the trail.
    bool fleeIfSeen();

  private:
    bool flee(GameObject& hunter);
    bool anySees() const;

    Pilot& p_;
    bool fleeing_ = false;
    bool heldShown_ = false;
};

}  // namespace hh::autopilot
