// One layer of the level's sound bed: a quiet loop heard while the player is
// in its part of the level (a floor of the house, the cellar), faded in and
// out as they pass from one part to the next, so that between the event
// sounds there is always the house itself. A tone without a box (Size 0) is
// the rest of the level: heard wherever no other tone of the scene is, as
// the grounds outside. Its loop is the AudioSource on the same object, flat
// and starting silent; this script only sets its volume.
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace hh::game {

class RoomTone : public Behaviour {
  public:
    Vec3 Size{0, 0, 0};     // the part, a box about the object along the world's axes
    float Volume = 0.3f;    // while the player is in it
    float FadeTime = 2.0f;  // seconds from silence to Volume, and back

    bool everywhereElse() const { return Size.x <= 0 || Size.y <= 0 || Size.z <= 0; }

    bool holds(Vec3 p) const {
        if (everywhereElse()) return false;
        const Vec3 c = transform().position();
        return std::fabs(p.x - c.x) <= Size.x * 0.5f && std::fabs(p.y - c.y) <= Size.y * 0.5f &&
               std::fabs(p.z - c.z) <= Size.z * 0.5f;
    }

    void onCreate() override {
        source_ = ComponentRef<AudioSource>(gameObject().ref());
        if (AudioSource* s = source_.get()) s->setVolume(0);
    }

    void update() override {
        AudioSource* source = source_.get();
        if (!source) return;
        GameObject* player = player_.get();
        if (!player) {
            player = gameObject().scene().findWithTag("Player");
            if (player) player_ = player->ref();
        }
        const bool heard = player && hears(player->transform().position());
        const float target = heard ? Volume : 0.0f;
        if (level_ == target) return;
        const float step = FadeTime > 0 ? Volume / FadeTime * deltaTime() : Volume;
        level_ = level_ < target ? std::fmin(target, level_ + step) : std::fmax(target, level_ - step);
        source->setVolume(level_);
    }

  private:
    bool hears(Vec3 p) const {
        if (!everywhereElse()) return holds(p);
        for (const RoomTone* other : gameObject().scene().componentsOf<RoomTone>())
            if (other != this && other->gameObject().activeInHierarchy() && other->holds(p)) return false;
        return true;
    }

    ComponentRef<AudioSource> source_;
    ObjectRef player_;
    float level_ = 0;
};

HH_SCRIPT(RoomTone) {
    t.field("Size", &RoomTone::Size);
    t.field("Volume", &RoomTone::Volume);
    t.field("FadeTime", &RoomTone::FadeTime);
}

}  // namespace hh::game
