// A hint zone: antagonists do not come here.
#include "game/world/HintZone.h"
#include "game/world/Hints.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class HelpSafeZona : public HintZone {
  protected:
    void speak() override { ShowHintText(gameObject().scene(), "Text28"); }
};

HH_SCRIPT(HelpSafeZona) {}

}  // namespace hh::game
