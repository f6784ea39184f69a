// The main menu's exit: asks first (UI/PanelQuit), once at a time.
#include "game/flow/Panels.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

class QuitQuestion : public Behaviour {
  public:
    void AskQuit() {
        Scene& scene = gameObject().scene();
        if (!scene.find("PanelQuit")) openPanel(scene, "UI/PanelQuit", "PanelQuit");
    }
};

HH_SCRIPT(QuitQuestion) {
    t.op("AskQuit", &QuitQuestion::AskQuit);
}

}  // namespace hh::game
