// A hint zone: the hole in the floor needs a board.
#include "game/world/HintZone.h"
#include "game/world/Hints.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class HelpDiraPol : public HintZone {
  protected:
    void speak() override { ShowHintText(gameObject().scene(), "Text22"); }
};

HH_SCRIPT(HelpDiraPol) {}

}  // namespace hh::game
