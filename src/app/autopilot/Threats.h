// The antagonists, answered on every step of a walk. Held by one of them,
// it stands still; in a cabinet, it waits there until the hunt is over;
// seen, it drinks to outrun a chase, breaks the line of sight and hides in a
// cabinet, or keeps running from cover to cover until the hunt is over;
// about to be seen (the way ahead lies in someone's view), it waits out of
// sight for the patrol to pass or turn away, and gets away or hides when it
// comes this way. The stun gun has its own piece (StunGun), asked first.
#pragma once

#include <optional>
#include <span>

#include "platform/core/Math.h"

namespace hh {
class GameObject;
struct NavPath;
}  // namespace hh

namespace hh::autopilot {

struct Pilot;
struct Hunter;

// What an answer did to the walk that asked.
enum class Answer {
    None,    // nothing: walk on
    Waited,  // stood still for a while: walk on along the same path
    Replan,  // went elsewhere: plan the way again
};

class Threats {
  public:
    explicit Threats(Pilot& pilot) : p_(pilot) {}

    // The one who has the player in sight, if any (never in Ghost mode, nor
    // while already answering one).
    GameObject* spotted();
    // One frame's answer for a body walking along `ahead` (the feet at a few
    // points further on), through the closed doors `open` that the walk will
    // open.
    Answer answer(std::span<const Vec3> ahead, std::span<GameObject* const> open);
    // An antagonist stands in the way: away from it, unless it is asleep
    // (Ghost mode, knocked out, eating). True when it acted.
    bool keepAwayFrom(GameObject& body);
    // Answering one already.
    bool busy() const { return busy_; }
    // Nobody is after the player (nobody sees him, comes to where he was
    // last seen, or stands near with nothing between).
    bool calm();
    // Before standing still to tap something: with someone after the
    // player, the answer first (away, hidden, fired at). True when it acted;
    // a few hundred times a run at most.
    bool settle();
    // Back at the spawn point after a catch, before walking `path`: the one
    // who caught the player comes back to where it happened and searches
    // there, so it waits out of sight until nobody's walk or search lies on
    // the first stretch of the way; when they come to the spawn point
    // itself, it hides in a cabinet instead, and is true (the way is
    // planned again from there).
    bool lieLowAfterCatch(const NavPath& path);

  private:
    bool waitWhileHeld();
    // Seen, or found coming: away until the hunt is over.
    void evade(Hunter hunter);
    Answer holdBack(Hunter hunter, std::span<const Vec3> ahead, std::span<GameObject* const> open);
    bool drinkToOutrun(Hunter hunter);
    bool hunting(Hunter hunter);
    bool closeBy(Hunter hunter);
    // A spot near by that `hunter` cannot see from where it is (whatever way
    // it faces), away from it, reached without passing it or opening a door.
    std::optional<Vec3> cover(Hunter hunter, NavPath& path);
    bool wayOnFrom(Vec3 spot, Vec3 them);
    // A run to `spot` along `path` away from `hunter` would bring the body
    // into the view or the reach of another awake one.
    bool intoAnother(Hunter hunter, Vec3 spot, const NavPath& path);
    bool findHunter(GameObject* body, Hunter& out);

    Pilot& p_;
    bool busy_ = false;  // answering already: a walk of the answer asks nothing
    bool heldShown_ = false;
    int settled_ = 0;
    // The last hold-back that waited its longest, and where: not again there
    // at once.
    float gaveUpWaitingAt_ = -100;
    Vec3 gaveUpWaitingWhere_;
    int catchesSeen_ = 0;  // catches and bites already lain low after
};

}  // namespace hh::autopilot
