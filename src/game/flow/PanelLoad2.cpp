// The continue panel: one button back into the first chapter.
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class PanelLoad2 : public Behaviour {
  public:
    void btnContinue() { engine().loadScene("game"); }
};

HH_SCRIPT(PanelLoad2) {
    t.op("btnContinue", &PanelLoad2::btnContinue);
}

}  // namespace hh::game
