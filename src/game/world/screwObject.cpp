// A screw of the group holding the lid (the first of two lid groups; a scene has one or the other).
#include "game/state/GameRun.h"
#include "game/world/Screw.h"

namespace hh::game {

class screwObject : public Screw {
  public:
    screwObject() : Screw({&VariblesGlobal::Wrench, "Krishka", false, HintRequest::Show}) {}
};

HH_SCRIPT(screwObject) {
    describeScrew(t);
}

}  // namespace hh::game
