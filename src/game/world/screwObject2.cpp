// A screw of the group holding the lid (the second lid group).
#include "game/state/GameRun.h"
#include "game/world/Screw.h"

namespace hh::game {

class screwObject2 : public Screw {
  public:
    screwObject2() : Screw({&VariblesGlobal::Wrench2, "Krishka", false, HintRequest::IfNone}) {}
};

HH_SCRIPT(screwObject2) {
    describeScrew(t);
}

}  // namespace hh::game
