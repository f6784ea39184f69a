// The shoot button of the stun gun: each shot spends one charge and
// launches a bullet from the muzzle along the view. The antagonists react to
// the bullet entering them; the button only fires it.
#include "game/ShownText.h"
#include "game/player/Lookup.h"
#include "game/state/GameRun.h"
#include "game/world/Hints.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody.h"

namespace hh::game {

namespace {
// Newtons over one physics step.
constexpr float kShotForce = 1300;
}  // namespace

class IcoShoot : public Behaviour {
  public:
    ObjectRef PlayerC, BulletPos;

    void onCreate() override {
        PlayerC = findInScene(*this, "FirstPersonCharacter");
        BulletPos = findInScene(*this, "BulletPos");
    }

    void Shoot() {
        VariblesGlobal& v = globals(engine());
        if (v.PlayerHide == 1) return;
        Scene& scene = gameObject().scene();
        if (v.Ammo <= 0) {
            ShowHintText(scene, "Text1");
            return;
        }
        v.Ammo -= 1;
        if (GameObject* text = scene.find("IcoBulletText")) setShownText(*text, std::to_string(v.Ammo));
        GameObject* muzzle = BulletPos.get();
        GameObject* view = PlayerC.get();
        if (muzzle && view) {
            Transform& aim = view->transform();
            if (GameObject* bullet =
                    scene.instantiate("bullet", muzzle->transform().position(), aim.rotation()))
                if (auto* body = bullet->getComponent<Rigidbody>())
                    body->addForce(aim.forward() * kShotForce);
        }
        playSoundAt(*this, "Sound/electricsound", transform().position());
    }
};

HH_SCRIPT(IcoShoot) {
    t.field("PlayerC", &IcoShoot::PlayerC);
    t.field("BulletPos", &IcoShoot::BulletPos);
    t.op("Shoot", &IcoShoot::Shoot);
}

}  // namespace hh::game
