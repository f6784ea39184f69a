// The workbench where the two gun parts become the stun gun. The gun waits
// far below the world until it is assembled, so it can be neither seen nor
// reached before; then it lies on the bench like any other item.
#include "game/player/Lookup.h"
#include "game/state/GameRun.h"
#include "game/world/Hints.h"
#include "game/world/PickUp.h"

namespace hh::game {

namespace {
constexpr float kOutOfTheWorld = 100;
constexpr int kPartsNeeded = 2;
}  // namespace

class warbench : public PickUp {
  public:
    ObjectRef gm_pistol;
    Vec3 PosPistol;
    int State = 0;  // 1 once assembled

    warbench() : PickUp(kPickUpReach) {}

    void onCreate() override {
        PickUp::onCreate();
        gm_pistol = findInScene(*this, "gm_Pistol");
        if (GameObject* gun = gm_pistol.get()) {
            PosPistol = gun->transform().position();
            gun->transform().translate({0, -kOutOfTheWorld, 0});
        }
    }

    void TakeObject() override {
        if (State != 0) return;
        if (globals(engine()).PartPistol < kPartsNeeded) {
            ShowHintText(gameObject().scene(), "Text11");
            return;
        }
        playSoundAt(*this, "Sound/metalhit", transform().position());
        if (GameObject* gun = gm_pistol.get()) gun->transform().setPosition(PosPistol);
        State = 1;
    }
};

HH_SCRIPT(warbench) {
    describePickUp(t, false);
    t.field("gm_pistol", &warbench::gm_pistol);
    t.field("PosPistol", &warbench::PosPistol);
    t.field("State", &warbench::State);
}

}  // namespace hh::game
