// The question the main menu asks before the game quits: its exit button and
// the back button open it. Quitting saves the progress once more, so nothing
// changed since the last save is lost however the process then ends.
#include "game/flow/Panels.h"
#include "game/state/SaveLoadG.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

class PanelQuit : public Behaviour {
  public:
    void onCreate() override {
        Transform& root = gameObject().transform();
        showMessage(root, "TextQuestion", "QuitQuestionText");
        showMessage(root, "TextQuit", "Text27");
        showMessage(root, "TextStay", "QuitStayText");
    }

    void Quit() {
        saveProgress(engine());
        engine().quit(0);
    }

    void Stay() {
        Scene& scene = gameObject().scene();
        if (GameObject* panel = scene.find("PanelQuit")) scene.destroy(*panel);
    }
};

HH_SCRIPT(PanelQuit) {
    t.op("Quit", &PanelQuit::Quit);
    t.op("Stay", &PanelQuit::Stay);
}

}  // namespace hh::game
