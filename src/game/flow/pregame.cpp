// The mode screen: four mode buttons, the picked one's description, start
// and back. Opening it resets the mode to Classic.
#include <string>

#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

namespace hh::game {

class pregame : public Behaviour {
  public:
    // The picked and the unpicked look of a mode button: the tint of its image.
    Color ImgCheck{0.55f, 0.12f, 0.10f, 1};
    Color ImgUnCheck{0.16f, 0.15f, 0.15f, 0.9f};
    bool ClickStart = false;

    void onCreate() override {
        ClickStart = false;
        globals(engine()).GameMode = 1;
        Scene& scene = gameObject().scene();
        for (const Mode& m : kModes) showMessage(scene, m.labelObject, m.labelMessage);
        showMessage(scene, "TextStart", "Text25");
        showMessage(scene, "TextTitle", "Text43");
        showMessage(scene, "TextDesc", "Text41");
        // Classic is what a start without a pick plays, so it shows picked.
        AllUnCheck("Classic");
    }

    void update() override {
        if (ClickStart) engine().loadScene("chapters");
    }

    // The chapter screen could not be had: start is pressable again.
    void onSceneLoadFailed(const std::string&) override { ClickStart = false; }

    void SelectGhost() { select(kModes[0]); }
    void SelectEasy() { select(kModes[1]); }
    void SelectClassic() { select(kModes[2]); }
    void SelectHard() { select(kModes[3]); }

    void AllUnCheck(std::string CheckName) {
        Scene& scene = gameObject().scene();
        for (const Mode& m : kModes) setLook(scene.findAny(m.button), ImgUnCheck);
        setLook(scene.findAny(CheckName), ImgCheck);
    }

    void StartGame() {
        showLoadingPanel(gameObject().scene());
        ClickStart = true;
    }

    void BackButton() { engine().loadScene("main"); }

  private:
    struct Mode {
        const char* button;
        int gameMode;
        const char* labelObject;
        const char* labelMessage;
        const char* description;
    };
    // Mind the numbering: Easy is 3, not 1.
    static constexpr Mode kModes[] = {
        {"Ghost", 0, "TextGhost", "Text37", "Text40"},
        {"Easy", 3, "TextEasy", "Text55", "Text56"},
        {"Classic", 1, "TextClassic", "Text38", "Text41"},
        {"Hard", 2, "TextHard", "Text39", "Text42"},
    };

    void select(const Mode& m) {
        AllUnCheck(m.button);
        globals(engine()).GameMode = m.gameMode;
        showMessage(gameObject().scene(), "TextDesc", m.description);
    }
    static void setLook(GameObject* button, Color look) {
        if (!button) return;
        if (auto* image = button->getComponent<Image>()) image->color = look;
    }
};

HH_SCRIPT(pregame) {
    t.field("ImgCheck", &pregame::ImgCheck);
    t.field("ImgUnCheck", &pregame::ImgUnCheck);
    t.field("ClickStart", &pregame::ClickStart);
    t.op("SelectGhost", &pregame::SelectGhost);
    t.op("SelectEasy", &pregame::SelectEasy);
    t.op("SelectClassic", &pregame::SelectClassic);
    t.op("SelectHard", &pregame::SelectHard);
    t.op("AllUnCheck", &pregame::AllUnCheck);
    t.op("StartGame", &pregame::StartGame);
    t.op("BackButton", &pregame::BackButton);
}

}  // namespace hh::game
