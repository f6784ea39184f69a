// A wooden box in the way.
#include "game/world/Breakable.h"

namespace hh::game {

class ActionBox : public Breakable {
  public:
    ActionBox() : Breakable(HintRequest::Show, "BoxEmu", {1.2f, 0.6f, 1.2f}) {}
};

HH_SCRIPT(ActionBox) {
    describeBreakable(t);
}

}  // namespace hh::game
