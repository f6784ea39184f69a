// The grandmother standing over the player in her bad ending; her camera
// cues the attack.
#include "game/enemies/BadEnd.h"

namespace hh::game {

class chapter1mabbie1mabbie : public Behaviour {
  public:
    ObjectRef Player;  // what she faces, set in the scene
    std::string AnimT2;

    void onCreate() override {
        if (globals(engine()).BadEndNumber != 0) {
            gameObject().scene().destroy(gameObject());
            return;
        }
        badEndActors(engine()).mabbieAction = 0;
    }

    void update() override {
        if (gameObject().destroyed()) return;
        turnTowards(transform(), Player);
        if (badEndActors(engine()).mabbieAction == 1) SetAnimate("attack");
    }

    void SetAnimate(std::string name) {
        switchAnimation(*this, AnimT2, name, kOldPeopleBools);
    }
};

HH_SCRIPT(chapter1mabbie1mabbie) {
    t.field("Player", &chapter1mabbie1mabbie::Player);
    t.field("AnimT2", &chapter1mabbie1mabbie::AnimT2);
    t.op("SetAnimate", &chapter1mabbie1mabbie::SetAnimate);
    t.classField(
        "Action", +[](Engine& e) -> int& { return badEndActors(e).mabbieAction; });
}

}  // namespace hh::game
