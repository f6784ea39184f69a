// The shape every obstacle shares: the tap rule with the right tool in hand at
// the press (the tool is not asked for again at the release, nor used up),
// and the hint box when the tool is missing. Out of reach, nothing at all.
#pragma once

#include "game/world/Hints.h"
#include "game/world/TapRule.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace hh::game {

struct ObstacleRule {
    TapRule tap;
    const char* tool;  // the held item it needs, or null for none
    const char* message;
    HintRequest hint;  // None for the hole in the floor: a hint zone nearby explains it
};

class Obstacle : public Behaviour {
  public:
    ObjectRef Player;
    float clickTime = 0;

    void onCreate() override { Player = findPlayer(*this); }
    void onPress() override;
    void onRelease() override {
        if (rule_.tap.release(*this, Player, clickTime)) TakeObject();
    }
    virtual void TakeObject() = 0;

  protected:
    explicit Obstacle(ObstacleRule rule) : rule_(rule) {}
    virtual bool toolInHand() const;
    // Sends the grandmother to where the player stands now.
    void makeNoise();
    // What shows once this one is used (the loose board, the mended ladder,
    // the board in the hole): found by name, and hidden until then.
    void takeHidden(ObjectRef& result, const char* name);
    void reveal(const ObjectRef& result);

  private:
    ObstacleRule rule_;
};

template <class T>
void describeObstacle(TypeBuilder<T>& t) {
    t.template field<ObjectRef>("Player", &Obstacle::Player);
    t.template field<float>("clickTime", &Obstacle::clickTime);
}

template <class T>
void describeTakeObject(TypeBuilder<T>& t) {
    t.op("TakeObject", static_cast<void (T::*)()>(&T::TakeObject));
}

}  // namespace hh::game
