// A world sign: a 3D text that shows one message of the table, chosen by the
// scene's Number, in the language of the scene's fill.
#include "game/ShownText.h"
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class Pictures : public Behaviour {
  public:
    int Number = 0;

    void onCreate() override {
        const char* key = messageFor(Number);
        // Other numbers keep whatever the scene wrote on the sign.
        if (!key) return;
        if (!setShownText(gameObject(), text(engine(), key)))
            engine().log(LogLevel::Warning, gameObject().path() + ": Pictures has no 3D text to write on");
    }

  private:
    static const char* messageFor(int number) {
        switch (number) {
            case 1:
                return "NO_translate1";
            case 2:
                return "NO_translate2";
            case 3:
                return "Text19";
            case 4:
                return "Text36";
            case 5:
                return "Text47";
            case 6:
                return "Text48";
            case 7:
                return "Text52";
            default:
                return nullptr;
        }
    }
};

HH_SCRIPT(Pictures) {
    t.field("Number", &Pictures::Number);
}

}  // namespace hh::game
