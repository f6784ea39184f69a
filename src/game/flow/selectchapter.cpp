// The chapter screen: chapters 1 and 3 are open, chapter 2 sits behind a
// lock cover that one rewarded video removes for good ("isLock" = "Unlock").
// A chapter loads one second after its press, behind the loading panel; a
// second press within that second only changes which chapter.
#include <string>

#include "game/flow/Ads.h"
#include "game/flow/Panels.h"
#include "game/state/ChapterLock.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

class selectchapter : public Behaviour {
  public:
    std::string NameChapter;
    int state = 0;  // 0 idle, 1 loading requested, 2 load issued
    float timerLoad = 0;

    void onCreate() override {
        if (chapter2Unlocked(engine())) hideLockCover(gameObject());
    }

    void update() override {
        if (NameChapter.empty()) return;
        state = 1;
        timerLoad += deltaTime();
        if (timerLoad > 1.0f && state == 1) {
            state = 2;
            engine().loadScene(NameChapter);
        }
    }

    // The chapter's scene could not be had: the screen is as it was before
    // the press, so another chapter (or the same) can be picked again.
    void onSceneLoadFailed(const std::string&) override {
        NameChapter.clear();
        state = 0;
        timerLoad = 0;
    }

    void LockButton() {
        Engine& e = engine();
        ObjectRef screen = gameObject().ref();
        // The video may end after the player has left this screen: the unlock
        // is stored all the same, and the cover goes only if it is still here.
        askForRewardedVideo(e, [&e, screen] {
            setIsLock(e, "Unlock");
            if (GameObject* g = screen.get()) hideLockCover(*g);
        });
    }

    void Chapter1() { SetLoading("game"); }
    void Chapter2() { SetLoading("game2"); }
    void Chapter3() { SetLoading("game3"); }

    void BackButton() { engine().loadScene("pregame"); }

  private:
    void SetLoading(const char* scene) {
        showLoadingPanel(gameObject().scene());
        NameChapter = scene;
    }
    static void hideLockCover(GameObject& screen) {
        if (Transform* cover = screen.transform().find("Chapter2/Button"))
            cover->gameObject().setActive(false);
    }
};

HH_SCRIPT(selectchapter) {
    t.field("NameChapter", &selectchapter::NameChapter);
    t.field("state", &selectchapter::state);
    t.field("timerLoad", &selectchapter::timerLoad);
    t.op("LockButton", &selectchapter::LockButton);
    t.op("Chapter1", &selectchapter::Chapter1);
    t.op("Chapter2", &selectchapter::Chapter2);
    t.op("Chapter3", &selectchapter::Chapter3);
    t.op("BackButton", &selectchapter::BackButton);
}

}  // namespace hh::game
