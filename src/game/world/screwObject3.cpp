// A screw of the group holding the door "Dver".
#include "game/state/GameRun.h"
#include "game/world/Screw.h"

namespace hh::game {

class screwObject3 : public Screw {
  public:
    screwObject3() : Screw({&VariblesGlobal::Wrench3, "Dver", true, HintRequest::IfNone}) {}
};

HH_SCRIPT(screwObject3) {
    describeScrew(t);
}

}  // namespace hh::game
