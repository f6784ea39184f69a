// A hint zone that announces a safe zone with its own panel instead of the
// hint box.
#include "game/world/HintZone.h"
#include "game/world/Hints.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class HelpSafeZona2 : public HintZone {
  protected:
    void speak() override { addToCanvas(gameObject().scene(), "UI/PanelSafeZone", "PanelSafeZone"); }
};

HH_SCRIPT(HelpSafeZona2) {}

}  // namespace hh::game
