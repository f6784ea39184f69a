// The player's fright: the moment an antagonist has them in sight a sting
// plays, and their heart beats in their ears, loud within a moment while they
// are seen and calming slowly after. Another sting needs a calm first: a
// sighting that flickers at a corner is one fright, not a stutter of them.
// The heart is the looped AudioSource on the same object, flat and starting
// silent.
#include <cmath>

#include "game/player/Lookup.h"
#include "game/state/GameRun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflect.h"

namespace hh::game {

namespace {
constexpr const char* kSting = "Sound/sting";
}

class Heartbeat : public Behaviour {
  public:
    float Volume = 0.7f;    // the heart at its loudest
    float RiseTime = 0.8f;  // seconds from silence to Volume
    float FallTime = 5.0f;  // and back
    float CalmTime = 5.0f;  // unseen this long before a sighting stings again
    bool Seen = false;      // someone had the player in sight last frame

    void onCreate() override {
        source_ = ComponentRef<AudioSource>(gameObject().ref());
        if (AudioSource* s = source_.get()) s->setVolume(0);
        // A sighting the last scene left in the game state is no fright here.
        Seen = seenNow();
    }

    void update() override {
        const bool seen = seenNow();
        const float dt = deltaTime();
        if (seen && !Seen && calm_) playSound(*this, kSting);
        if (seen) {
            calm_ = false;
            unseen_ = 0;
        } else if (!calm_ && (unseen_ += dt) >= CalmTime) {
            calm_ = true;
        }
        Seen = seen;

        AudioSource* heart = source_.get();
        if (!heart) return;
        const float target = seen ? Volume : 0.0f;
        if (level_ == target) return;
        if (level_ < target)
            level_ = RiseTime > 0 ? std::fmin(target, level_ + Volume / RiseTime * dt) : target;
        else
            level_ = FallTime > 0 ? std::fmax(target, level_ - Volume / FallTime * dt) : target;
        heart->setVolume(level_);
    }

  private:
    bool seenNow() const {
        const VariblesGlobal& v = globals(engine());
        return v.MaSee != 0 || v.PaSee != 0 || v.DogSee != 0;
    }

    ComponentRef<AudioSource> source_;
    bool calm_ = true;
    float unseen_ = 0;
    float level_ = 0;
};

HH_SCRIPT(Heartbeat) {
    t.field("Volume", &Heartbeat::Volume);
    t.field("RiseTime", &Heartbeat::RiseTime);
    t.field("FallTime", &Heartbeat::FallTime);
    t.field("CalmTime", &Heartbeat::CalmTime);
    t.field("Seen", &Heartbeat::Seen);
}

}  // namespace hh::game
