// A screw of the group holding the door "Dver2".
#include "game/state/GameRun.h"
#include "game/world/Screw.h"

namespace hh::game {

class screwObject4 : public Screw {
  public:
    screwObject4() : Screw({&VariblesGlobal::Wrench4, "Dver2", true, HintRequest::IfNone}) {}
};

HH_SCRIPT(screwObject4) {
    describeScrew(t);
}

}  // namespace hh::game
