// Lets a passing message (the item-obtained tip, the mission tip) take itself
// off the screen after a while, or at once from its close control.
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

class RemoveAfter : public Behaviour {
  public:
    float Seconds = 3;  // 0 or less: stays until closed

    void onCreate() override {
        if (Seconds > 0) gameObject().scene().destroy(gameObject(), Seconds);
    }
    void Close() { gameObject().scene().destroy(gameObject()); }
};

HH_SCRIPT(RemoveAfter) {
    t.field("Seconds", &RemoveAfter::Seconds);
    t.op("Close", &RemoveAfter::Close);
}

}  // namespace hh::game
