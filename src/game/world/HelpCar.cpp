// A hint zone: the car can be repaired by tapping it.
#include "game/world/HintZone.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class HelpCar : public HintZone {
  public:
    HelpCar() : HintZone("Text14") {}
};

HH_SCRIPT(HelpCar) {}

}  // namespace hh::game
