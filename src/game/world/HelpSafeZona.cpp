// A hint zone: antagonists do not come here.
#include "game/world/HintZone.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class HelpSafeZona : public HintZone {
  public:
    HelpSafeZona() : HintZone("Text28") {}
};

HH_SCRIPT(HelpSafeZona) {}

}  // namespace hh::game
