// A camera that rises slowly while it watches its point, which after a
// while drifts up and along too.
#include "game/endings/Escape.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class CameraFilm : public Behaviour {
  public:
    float StartPos = 0;
    float Timer1 = 0;  // from the scene: how long the point waits
    ObjectRef PromoSphere;

    void onCreate() override {
        StartPos = transform().position().y;
        PromoSphere = findRef(*this, "PromoSphere");
    }

    void update() override {
        const float dt = deltaTime();
        StartPos += 0.1f * dt;
        Vec3 p = transform().position();
        transform().setPosition({p.x, StartPos, p.z});
        Timer1 -= dt;
        GameObject* point = PromoSphere.get();
        if (!point) return;
        if (Timer1 < 0) point->transform().translate({0.1f * dt, 0.1f * dt, 0});
        transform().lookAt(point->transform().position());
    }
};

HH_SCRIPT(CameraFilm) {
    t.field("StartPos", &CameraFilm::StartPos);
    t.field("Timer1", &CameraFilm::Timer1);
    t.field("PromoSphere", &CameraFilm::PromoSphere);
}

}  // namespace hh::game
