// The main menu's buttons: start, achievements, language, characters, rate
// and exit. The saved progress and the message table load by their own
// scripts when the menu opens.
#include "game/flow/Ads.h"
#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

class StartUiMain : public Behaviour {
  public:
    ObjectRef PanelAchievements;
    ObjectRef PanelLanguage;
    bool ClickStart = false;

    void onCreate() override {
        askForInterstitial(engine());
        Scene& scene = gameObject().scene();
        PanelLanguage = findRef(scene, "PanelLanguage");
        if (GameObject* p = PanelLanguage.get()) p->setActive(false);
        VariblesGlobal& v = globals(engine());
        v.SelectObject = "";
        v.SelectObjectOld = "";
        ClickStart = false;
        PanelAchievements = findRef(scene, "PanelAchievements");
        if (GameObject* p = PanelAchievements.get()) p->setActive(false);
    }

    // The start control shows the loading panel; this opens the mode screen
    // behind it. Scene loads wait for the end of the frame, so the panel is
    // drawn before the menu goes.
    void update() override {
        if (!ClickStart || startIssued_) return;
        startIssued_ = true;
        loadscnes1();
    }

    void StartGame() {
        showLoadingPanel(gameObject().scene());
        ClickStart = true;
    }

    void loadscnes1() {
        engine().loadScene("pregame");
        askForInterstitial(engine());
    }

    void ShowAchivments() { showPanel(PanelAchievements, true); }
    void HideAchivements() { showPanel(PanelAchievements, false); }
    void ShowLanguagePanel() { showPanel(PanelLanguage, true); }

    void infoCharacters() { engine().loadScene("infocharacter"); }
    void RateGame() { openStorePage(engine(), gameRun(engine()).app.storeWebAddress); }
    void ExitApp() { engine().quit(0); }
    void ShowPolicy() {}

  private:
    static ObjectRef findRef(Scene& scene, std::string_view name) {
        GameObject* g = scene.find(name);
        return g ? g->ref() : ObjectRef();
    }
    void showPanel(const ObjectRef& panel, bool on) {
        if (GameObject* p = panel.get()) p->setActive(on);
        askForInterstitial(engine());
    }

    bool startIssued_ = false;
};

HH_SCRIPT(StartUiMain) {
    t.field("PanelAchievements", &StartUiMain::PanelAchievements);
    t.field("PanelLanguage", &StartUiMain::PanelLanguage);
    t.field("ClickStart", &StartUiMain::ClickStart);
    t.op("StartGame", &StartUiMain::StartGame);
    t.op("loadscnes1", &StartUiMain::loadscnes1);
    t.op("ShowAchivments", &StartUiMain::ShowAchivments);
    t.op("HideAchivements", &StartUiMain::HideAchivements);
    t.op("ShowLanguagePanel", &StartUiMain::ShowLanguagePanel);
    t.op("infoCharacters", &StartUiMain::infoCharacters);
    t.op("RateGame", &StartUiMain::RateGame);
    t.op("ExitApp", &StartUiMain::ExitApp);
    t.op("ShowPolicy", &StartUiMain::ShowPolicy);
}

}  // namespace hh::game
