// A barrel in the way. It asks for the axe only while no other message is up.
#include "game/world/Breakable.h"

namespace hh::game {

class ActionBochka : public Breakable {
  public:
    ActionBochka() : Breakable(HintRequest::IfNone, "BochkaEmu", {1.5f, 0.6f, 1.5f}) {}
};

HH_SCRIPT(ActionBochka) {
    describeBreakable(t);
}

}  // namespace hh::game
