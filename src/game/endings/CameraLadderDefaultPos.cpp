// The climbing view of the ladder: it rises with a slight sideways drift for
// 4 s, then the player stands at the top, "tp_ladder", and the view goes.
#include "game/endings/Escape.h"
#include "game/player/PlayerPlacement.h"
#include "game/world/TapRule.h"
#include "platform/core/Reflect.h"

namespace hh::game {

namespace {
constexpr float kTop = 6.0f;
}

class CameraLadderDefaultPos : public Behaviour {
  public:
    ObjectRef Player;
    ObjectRef TP_ladder;
    float Xpos = 0;
    float Ypos = 0;
    float TimeLeft = 4.0f;

    void onCreate() override {
        TP_ladder = findRef(*this, "tp_ladder");
        Player = findPlayer(*this);
        Ypos = transform().position().y;
    }

    void update() override {
        if (gameObject().destroyed()) return;
        const float dt = deltaTime();
        Vec3 p = transform().position();
        if (p.y < kTop) Ypos += 0.9f * dt;
        // The drift is added to where the view already is, so it speeds up.
        Xpos += 0.003f * dt;
        transform().setPosition({p.x + Xpos, Ypos, p.z});
        TimeLeft -= dt;
        if (TimeLeft >= 0) return;
        GameObject* player = Player.get();
        GameObject* top = TP_ladder.get();
        if (player && top) placePlayer(*player, top->transform().position());
        gameObject().scene().destroy(gameObject());
    }
};

HH_SCRIPT(CameraLadderDefaultPos) {
    t.field("Player", &CameraLadderDefaultPos::Player);
    t.field("TP_ladder", &CameraLadderDefaultPos::TP_ladder);
    t.field("Xpos", &CameraLadderDefaultPos::Xpos);
    t.field("Ypos", &CameraLadderDefaultPos::Ypos);
    t.field("TimeLeft", &CameraLadderDefaultPos::TimeLeft);
}

}  // namespace hh::game
