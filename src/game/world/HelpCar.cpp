// A hint zone: the car can be repaired by tapping it.
#include "game/world/HintZone.h"
#include "game/world/Hints.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class HelpCar : public HintZone {
  protected:
    void speak() override { ShowHintText(gameObject().scene(), "Text14"); }
};

HH_SCRIPT(HelpCar) {}

}  // namespace hh::game
