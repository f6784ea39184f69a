// The grandmother standing over the player in her bad ending; her camera
// cues the attack.
#include "game/enemies/BadEnd.h"

namespace hh::game {

class chapter1mabbie1mabbie : public BadEndActor {
  public:
    void onCreate() override {
        if (keepForEnding(*this, 0)) badEndActors(engine()).mabbieAction = 0;
    }

    void update() override {
        if (gameObject().destroyed()) return;
        turnTowards(transform(), Player);
        if (badEndActors(engine()).mabbieAction == 1) SetAnimate("attack");
    }
};

HH_SCRIPT(chapter1mabbie1mabbie) {
    describeBadEndActor(t);
    t.classField(
        "Action", +[](Engine& e) -> int& { return badEndActors(e).mabbieAction; });
}

}  // namespace hh::game
