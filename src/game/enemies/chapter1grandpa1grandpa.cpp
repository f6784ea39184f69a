// The grandfather in his bad ending: cued by his camera he walks off for
// 2 s, looks round for 2 s and then stands and watches.
#include "game/enemies/BadEnd.h"

namespace hh::game {

class chapter1grandpa1grandpa : public BadEndActor {
  public:
    float Timer1 = 2.0f;
    float Timer2 = 2.0f;
    Vec3 Pos;

    void onCreate() override {
        if (!keepForEnding(*this, 1)) return;
        badEndActors(engine()).grandpaAction = 0;
        Pos = transform().position();
    }

    void update() override {
        if (gameObject().destroyed()) return;
        const float dt = deltaTime();
        turnTowards(transform(), Player);
        int& action = badEndActors(engine()).grandpaAction;
        if (action == 1) {
            SetAnimate("walk");
            Pos.z -= dt;
            Timer1 -= dt;
            if (Timer1 <= 0) action = 2;
            transform().setPosition(Pos);
        }
        if (action == 2) {
            SetAnimate("search");
            Timer2 -= dt;
            if (Timer2 <= 0) action = 3;
        }
        if (action == 3) SetAnimate("idle");
    }
};

HH_SCRIPT(chapter1grandpa1grandpa) {
    describeBadEndActor(t);
    t.field("Timer1", &chapter1grandpa1grandpa::Timer1);
    t.field("Timer2", &chapter1grandpa1grandpa::Timer2);
    t.field("Pos", &chapter1grandpa1grandpa::Pos);
    t.classField(
        "Action", +[](Engine& e) -> int& { return badEndActors(e).grandpaAction; });
}

}  // namespace hh::game
