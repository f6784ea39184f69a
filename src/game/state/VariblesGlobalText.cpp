// The text holder: placed in every scene that shows text, it fills the run's
// message table when its scene opens, before any other script of the scene
// reads a message.
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class VariblesGlobalText : public Behaviour {
  public:
    std::string SelectLanguage;  // the language name of this holder's last fill

    void onCreate() override {
        GameRun& run = gameRun(engine());
        SelectLanguage = run.globals.SelectLanguage.empty() ? run.deviceLanguage : run.globals.SelectLanguage;
        fillMessages(engine(), run.texts, run.languageFiles, SelectLanguage);
    }
};

HH_SCRIPT(VariblesGlobalText) {
    // Creation handlers of a scene run in ascending priority: the table is
    // filled before every other script of the scene copies a message.
    t.priority(-1000);
    t.field("SelectLanguage", &VariblesGlobalText::SelectLanguage);
}

}  // namespace hh::game
