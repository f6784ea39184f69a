// A loading cover placed in a scene: it hides itself two seconds after it
// appears, once the scene behind it has settled.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class loadingEnable : public Behaviour {
  public:
    void onCreate() override { invoke("dispear", 2.0f); }
    void dispear() { gameObject().setActive(false); }
};

HH_SCRIPT(loadingEnable) {
    t.op("dispear", &loadingEnable::dispear);
}

}  // namespace hh::game
