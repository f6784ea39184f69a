// What the antagonists see. The game's own flags (MaSee, PaSee, DogSee) say
// who sees the player now; for a place the body is not at yet (the next
// stretch of a walk, the spot in front of a cabinet) the autopilot asks the
// antagonists' own rule: the eye 1.7 over the feet, the head 0.8 over the
// body's centre, at most 50 away, inside the view cone or near enough for
// any direction, and a free ray between them.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {
class GameObject;
struct NavPath;
namespace game {
class Antagonist;
}
}  // namespace hh

namespace hh::autopilot {

struct Pilot;

struct Hunter {
    GameObject* body = nullptr;
    game::Antagonist* mind = nullptr;
    bool dog = false;
    const char* name() const;
    Vec3 at() const;
    // Where it is going: its PositionGo.
    Vec3 target(Pilot& pilot) const;
    bool awake() const;    // not knocked out, not eating
    bool holding() const;  // has the player
    // The grandfather at his post, where he stands until something calls him.
    bool guarding() const;
    // Walking to a target within `within` of `place`, not there yet (the
    // grandfather standing at his post is at his target).
    bool comingTo(Pilot& pilot, Vec3 place, float within) const;
};

class Sight {
  public:
    explicit Sight(Pilot& pilot) : p_(pilot) {}

    // The antagonists of the scene that can see at all: none in Ghost mode.
    std::span<const Hunter> hunters();
    // The one who has the player in sight now, by the game's flags.
    const Hunter* seeing();
    bool anySees();
    // Whether `h` would see a body standing with its centre at `body`: the
    // cone widened by `slack` degrees (it turns while the body gets there),
    // and the doors in `open` taken as open (the ones the walk will open).
    bool couldSee(const Hunter& h, Vec3 body, float slack = 0, std::span<GameObject* const> open = {});
    // Whether a run along `path` at `speed` stays clear of `h` walking
    // straight at the body at its top speed: never within `keep` of where
    // the body is by then, and the end still `keep` + 1 away `linger`
    // seconds after the body got there.
    bool outruns(const Hunter& h, const NavPath& path, float speed, float keep, float linger);
    // The nearest awake one that would see the body at `body`, if any.
    const Hunter* exposed(Vec3 body, float slack = 0, std::span<GameObject* const> open = {});

  private:
    bool rayReaches(Vec3 eye, Vec3 aim, std::span<GameObject* const> open);

    Pilot& p_;
    std::vector<Hunter> hunters_;
    float gatheredAt_ = -1;
};

}  // namespace hh::autopilot
