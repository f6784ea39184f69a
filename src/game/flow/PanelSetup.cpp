// The settings panel: the look sensitivity in steps of 0.05 between 0.05 and
// 3.0, the graphics (full, or low for a weak phone: no shadows and no
// full-screen pass, taking effect at the next frame), the way back to the
// main menu, and close.
#include <cmath>
#include <string>

#include "game/ShownText.h"
#include "game/flow/Ads.h"
#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "game/state/GraphicsSetting.h"
#include "game/state/SaveLoadG.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/services/NumberText.h"

namespace hh::game {

namespace {

constexpr float kStep = 0.05f;

// Two decimals, a tie going to the even neighbour, so that repeated 0.05
// steps never drift into values like 1.7000001.
float roundTwoDecimals(float value) {
    double scaled = static_cast<double>(value) * 100.0;
    double below = std::floor(scaled);
    double rest = scaled - below;
    double whole = rest > 0.5   ? below + 1
                   : rest < 0.5 ? below
                                : (std::fmod(below, 2.0) == 0 ? below : below + 1);
    return static_cast<float>(whole / 100.0);
}

}  // namespace

class PanelSetup : public Behaviour {
  public:
    ObjectRef SensText;
    ObjectRef SensTitle;
    ObjectRef GraphicsText;
    std::string sceneName;

    void onCreate() override {
        sceneName = gameObject().scene().name();
        Transform& root = gameObject().transform();
        if (GameObject* g = child(root, "TextSensitivity")) SensText = g->ref();
        if (GameObject* g = child(root, "TextTitleSens")) SensTitle = g->ref();
        if (GameObject* g = child(root, "TextGraphics")) GraphicsText = g->ref();
        showSensitivity();
        showGraphics();
        showMessage(root, "TextTitleSens", "Text24");
        showMessage(root, "TextTitleGraphics", "GraphicsText");
        showMessage(root, "MainMenuText", "Text31");
    }

    // Full to low and back; stored at once, as the sensitivity is.
    void GraphicsSwitch() {
        setLowGraphics(engine(), !lowGraphics(engine()));
        showGraphics();
    }

    void SensPlus() {
        float& s = globals(engine()).Sensitivity;
        s += kStep;
        // Past 2.0 the next step is the top of the range; 2.05 to 2.95 are
        // reached only on the way down from it.
        if (s > 2.0f) s = 3.0f;
        s = roundTwoDecimals(s);
        changed();
    }

    void SensMinus() {
        float& s = globals(engine()).Sensitivity;
        s -= kStep;
        if (s <= 0) s = kStep;
        s = roundTwoDecimals(s);
        changed();
    }

    void CloseSetup() {
        Scene& scene = gameObject().scene();
        // Each opening makes a new "PanelSetup": the first one found goes.
        if (GameObject* panel = scene.find("PanelSetup")) scene.destroy(*panel);
        askForInterstitial(engine());
    }

    void ButtonMainMenu() {
        if (sceneName == "main") {
            CloseSetup();
            return;
        }
        showLoadingPanel(gameObject().scene());
        engine().loadScene("main");
        askForInterstitial(engine());
    }

  private:
    void showGraphics() {
        if (GameObject* g = GraphicsText.get())
            setShownText(
                *g, gameRun(engine()).texts[lowGraphics(engine()) ? "GraphicsLowText" : "GraphicsFullText"]);
    }
    void showSensitivity() {
        if (GameObject* g = SensText.get()) setShownText(*g, formatFloat(globals(engine()).Sensitivity));
    }
    void changed() {
        showSensitivity();
        saveProgress(engine());
    }
};

HH_SCRIPT(PanelSetup) {
    t.field("SensText", &PanelSetup::SensText);
    t.field("SensTitle", &PanelSetup::SensTitle);
    t.field("GraphicsText", &PanelSetup::GraphicsText);
    t.field("sceneName", &PanelSetup::sceneName);
    t.op("SensPlus", &PanelSetup::SensPlus);
    t.op("SensMinus", &PanelSetup::SensMinus);
    t.op("GraphicsSwitch", &PanelSetup::GraphicsSwitch);
    t.op("CloseSetup", &PanelSetup::CloseSetup);
    t.op("ButtonMainMenu", &PanelSetup::ButtonMainMenu);
}

}  // namespace hh::game
