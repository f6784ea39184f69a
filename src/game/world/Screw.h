// One screw of a group of four holding a lid or a door. The wrench takes the
// screws out one at a time; with the fourth, what they held comes loose:
// a lid drops, a door is kicked away the way the player faces. Either is gone
// two seconds later.
#pragma once

#include "game/world/Obstacle.h"

namespace hh::game {

struct VariblesGlobal;

struct ScrewGroup {
    int VariblesGlobal::*counter;  // screws of this group out so far
    const char* held;              // the object the group holds
    bool kicked;                   // a door flies off with a crash; a lid just falls
    HintRequest hint;
};

class Screw : public Obstacle {
  public:
    void TakeObject() override;

  protected:
    explicit Screw(ScrewGroup group)
        : Obstacle({TapRule{3.0f}, "wrench01", "Text17", group.hint}), group_(group) {}

  private:
    void setLoose();
    ScrewGroup group_;
};

template <class T>
void describeScrew(TypeBuilder<T>& t) {
    describeObstacle(t);
    describeTakeObject(t);
}

}  // namespace hh::game
