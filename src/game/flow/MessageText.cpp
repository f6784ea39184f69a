// A menu label that shows one message of the table, copied when the label
// first appears, so it is in the language of the scene's fill.
#include <string>

#include "game/ShownText.h"
#include "game/state/MessageTable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class MessageText : public Behaviour {
  public:
    std::string Message;  // "Text25"

    void onCreate() override {
        if (messageIndex(Message) < 0) {
            engine().log(LogLevel::Error,
                         gameObject().path() + ": MessageText: no message \"" + Message + "\"");
            return;
        }
        if (!setShownText(gameObject(), text(engine(), Message)))
            engine().log(LogLevel::Error, gameObject().path() + ": MessageText has no label to fill");
    }
};

HH_SCRIPT(MessageText) {
    t.field("Message", &MessageText::Message);
}

}  // namespace hh::game
