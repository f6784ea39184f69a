// The crouch and stand-up buttons. Crouching shrinks the player's capsule
// and lifts the drop point so that a put-down item still lands on the floor
// beside the lowered body; standing undoes both.
#include "game/player/Lookup.h"
#include "game/state/GameRun.h"
#include "game/world/TapRule.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/CharacterController.h"

namespace hh::game {

namespace {

constexpr float kCrouchedHeight = 0.2f;
constexpr float kStandingHeight = 1.8f;
constexpr float kDropPointLift = 0.7f;
// The body is lifted clear of the floor before the full capsule comes back.
constexpr float kStandUpLift = 1.0f;

void show(const ObjectRef& r, bool on) {
    if (GameObject* g = r.get()) g->setActive(on);
}

}  // namespace

class IcoDown : public Behaviour {
  public:
    ObjectRef Player, FPSimpulse, icoUp, icoDown;
    bool PositionUP = true;

    void onCreate() override {
        Player = findPlayer(*this);
        FPSimpulse = findInScene(*this, "FPSimpulse");
        icoUp = findOwnPart(*this, "IcoUp");
        icoDown = findOwnPart(*this, "IcoDown");
        globals(engine()).PositionUP = PositionUP;
        show(icoUp, false);
    }

    void HumanDown() {
        if (PositionUP) {
            show(icoUp, true);
            show(icoDown, false);
            PositionUP = false;
            if (CharacterController* c = controller()) c->setHeight(kCrouchedHeight);
            moveDropPoint(kDropPointLift);
        }
        globals(engine()).PositionUP = PositionUP;
    }

    void HumanUp() {
        if (!PositionUP) {
            show(icoUp, false);
            show(icoDown, true);
            PositionUP = true;
            moveDropPoint(-kDropPointLift);
            if (CharacterController* c = controller()) {
                c->setHeight(kStandingHeight);
                c->setEnabled(false);
                c->transform().translate({0, kStandUpLift, 0});
                c->setEnabled(true);
            }
        }
        globals(engine()).PositionUP = PositionUP;
    }

  private:
    CharacterController* controller() const {
        GameObject* p = Player.get();
        return p ? p->getComponent<CharacterController>() : nullptr;
    }
    void moveDropPoint(float dy) {
        if (GameObject* g = FPSimpulse.get()) g->transform().translate({0, dy, 0});
    }
};

HH_SCRIPT(IcoDown) {
    t.field("Player", &IcoDown::Player);
    t.field("FPSimpulse", &IcoDown::FPSimpulse);
    t.field("icoUp", &IcoDown::icoUp);
    t.field("icoDown", &IcoDown::icoDown);
    t.field("PositionUP", &IcoDown::PositionUP);
    t.op("HumanDown", &IcoDown::HumanDown);
    t.op("HumanUp", &IcoDown::HumanUp);
}

}  // namespace hh::game
