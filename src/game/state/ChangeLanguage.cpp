// The language buttons of the main menu. The menu is loaded again so that
// its text holder refills the table and every label is built in the new
// language.
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class ChangeLanguage : public Behaviour {
  public:
    void aChinese() { choose("Chinese"); }
    void aEnglish() { choose("English"); }
    void aRussian() { choose("Russian"); }
    void aGerman() { choose("German"); }
    void aTurkish() { choose("Turkish"); }
    void aSpanish() { choose("Spanish"); }
    void aJapanese() { choose("Japanese"); }
    void BackButon() { engine().loadScene("main"); }

  private:
    void choose(const char* language) {
        globals(engine()).SelectLanguage = language;
        engine().loadScene("main");
    }
};

HH_SCRIPT(ChangeLanguage) {
    t.op("aChinese", &ChangeLanguage::aChinese);
    t.op("aEnglish", &ChangeLanguage::aEnglish);
    t.op("aRussian", &ChangeLanguage::aRussian);
    t.op("aGerman", &ChangeLanguage::aGerman);
    t.op("aTurkish", &ChangeLanguage::aTurkish);
    t.op("aSpanish", &ChangeLanguage::aSpanish);
    t.op("aJapanese", &ChangeLanguage::aJapanese);
    t.op("BackButon", &ChangeLanguage::BackButon);
}

}  // namespace hh::game
