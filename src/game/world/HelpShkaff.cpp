// A hint zone: the cabinet door hides the player when tapped.
#include "game/world/HintZone.h"
#include "game/world/Hints.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class HelpShkaff : public HintZone {
  protected:
    void speak() override { ShowHintText(gameObject().scene(), "Text13"); }
};

HH_SCRIPT(HelpShkaff) {}

}  // namespace hh::game
