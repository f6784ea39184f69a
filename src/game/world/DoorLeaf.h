// What every door, the safe, the grate and the hatch share: a leaf that
// remembers the angles it was placed with and turns about one hinge between
// its closed angle and that plus Angle, and the tap rule at the doors' reach,
// with the item its kind asks for in hand.
//
// A door kind is a DoorKind (hinge, item, hint, sound) and a class deriving
// from DoorLeaf with its own closed-angle field; it overrides onPress(),
// OpenClose() or move() only where it differs. Every change of Open goes
// through swing(), so what a door is to the walkers while closed has one
// place to follow it: a barrier, a leaf whose template marks a collider as a
// navigation "obstacle" (the code door, which does not open for the
// antagonists), stops their walks while it is closed, because those
// colliders take part only then and the navigation mesh follows them.
#pragma once

#include "game/world/DoorParts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace hh::game {

enum class Hinge {
    Upright,  // turns the yaw (the y Euler angle): doors, the safe
    Level,    // turns the pitch (the x Euler angle): the grate, the hatch
};

struct DoorKind {
    Hinge hinge;
    const char* tool = nullptr;     // held at the press; null: nothing is needed
    const char* missing = nullptr;  // the message (ShowHint) when it is not
    bool toolAtRelease = false;     // held at the release too
    const char* sound = nullptr;    // at the leaf at every swing; null: silent
};

class DoorLeaf : public Behaviour {
  public:
    ObjectRef Player;
    bool Open = false;
    float Angle = 90;  // degrees added to the closed angle when open
    float clickTime = 0;

    void onCreate() override { remember(); }
    void onPress() override;
    void onRelease() override;
    // Opens a closed door and closes an open one, with the kind's sound.
    virtual void OpenClose();

  protected:
    // `closedAngle` is the kind's own field (AngleY or AngleX), taken on creation.
    DoorLeaf(const DoorKind& kind, float& closedAngle) : kind_(kind), closed_(closedAngle) {}

    // Finds the player and takes the placed angles and the closed angle.
    void remember();
    // Inverts Open and moves the leaf to match.
    void swing();
    // The leaf's obstacle colliders in the world while it is closed, out of
    // it while open.
    void holdBack();
    // The leaf open or closed: turned about its hinge, unless the kind does more.
    virtual void move(bool open) { turn(open); }
    // Only the hinge's angle changes; the other two stay as placed, rather
    // than read back from the turned rotation, where a right angle would
    // make them ambiguous.
    void turn(bool open);
    bool holdsTool() const;

  private:
    const DoorKind& kind_;
    float& closed_;
    Vec3 placed_;
};

template <class T>
void describeDoorLeaf(TypeBuilder<T>& t) {
    t.template field<ObjectRef>("Player", &DoorLeaf::Player);
    t.template field<bool>("Open", &DoorLeaf::Open);
    t.template field<float>("Angle", &DoorLeaf::Angle);
    t.template field<float>("clickTime", &DoorLeaf::clickTime);
    t.op("OpenClose", static_cast<void (T::*)()>(&T::OpenClose));
}

}  // namespace hh::game
