// A hint zone: the hole in the floor needs a board.
#include "game/world/HintZone.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class HelpDiraPol : public HintZone {
  public:
    HelpDiraPol() : HintZone("Text22") {}
};

HH_SCRIPT(HelpDiraPol) {}

}  // namespace hh::game
