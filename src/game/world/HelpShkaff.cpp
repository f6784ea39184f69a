// A hint zone: the cabinet door hides the player when tapped.
#include "game/world/HintZone.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class HelpShkaff : public HintZone {
  public:
    HelpShkaff() : HintZone("Text13") {}
};

HH_SCRIPT(HelpShkaff) {}

}  // namespace hh::game
