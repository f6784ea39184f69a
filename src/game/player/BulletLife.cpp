// The stun gun's bullet: it lives for a few seconds, or until it hits
// something solid. Entering an antagonist's trigger is what stuns; that
// does not stop the bullet.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

class BulletLife : public Behaviour {
  public:
    float LifeTime = 3;  // seconds

    void onCreate() override { gameObject().scene().destroy(gameObject(), LifeTime); }
    void onContact(GameObject& /*other*/) override { gameObject().scene().destroy(gameObject()); }
};

HH_SCRIPT(BulletLife) {
    t.field("LifeTime", &BulletLife::LifeTime);
}

}  // namespace hh::game
