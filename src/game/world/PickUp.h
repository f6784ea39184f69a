// The pick-up family: the objects lying in the world that answer the tap
// rule by putting an item into the player's hand (or, for the nails and the
// radio, by doing their own small thing). Each sits on the item's ground
// model; the player script puts the model back into the world when the item
// is put down.
#pragma once

#include <string>

#include "game/world/Hints.h"
#include "game/world/TapRule.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class PickUp : public Behaviour {
  public:
    ObjectRef Player;
    float clickTime = 0;
    bool ClickUI = false;  // registered only by the scripts with the drop-button guard

    void onCreate() override { Player = findPlayer(*this); }
    void onPress() override { rule_.press(*this, Player, clickTime); }
    void onRelease() override {
        if (rule_.release(*this, Player, clickTime, &ClickUI)) TakeObject();
    }
    virtual void TakeObject() = 0;

  protected:
    explicit PickUp(TapRule rule) : rule_(rule) {}

  private:
    TapRule rule_;
};

// The message some items show as they are taken: before the name is written
// or after it.
struct PickUpHint {
    enum When { Before, After };
    const char* message = nullptr;
    HintRequest request = HintRequest::None;
    When when = After;
};

// The usual item: writes its name into SelectObject and hides its own object
// until it is put down again. Whatever was held is simply replaced.
class ItemPickUp : public PickUp {
  public:
    void TakeObject() override;

  protected:
    // The board and the meat stay active when taken: the player script
    // hides them while they are in the hand.
    enum class Taken { Hidden, StaysActive };
    ItemPickUp(const char* item, TapRule rule, PickUpHint hint = {}, Taken taken = Taken::Hidden)
        : PickUp(rule), item_(item), hint_(hint), hide_(taken == Taken::Hidden) {}

  private:
    void showHint(PickUpHint::When when);
    const char* item_;
    PickUpHint hint_;
    bool hide_;
};

inline constexpr TapRule kPickUpReach{3.0f};
inline constexpr TapRule kGuardedPickUpReach{3.0f, true};

// The fields and the action every script of the family shows by name.
template <class T>
void describePickUp(TypeBuilder<T>& t, bool dropGuard) {
    t.template field<ObjectRef>("Player", &PickUp::Player);
    t.template field<float>("clickTime", &PickUp::clickTime);
    if (dropGuard) t.template field<bool>("ClickUI", &PickUp::ClickUI);
    t.op("TakeObject", static_cast<void (T::*)()>(&T::TakeObject));
}

}  // namespace hh::game
