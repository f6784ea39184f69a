// What the character screen's three models share: a turntable at 40 degrees
// a second while shown, the walking animation restarted each time the model
// is shown again, and their capture camera and steps kept quiet.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class ChInfoModel : public Behaviour {
  public:
    std::string AnimT2;  // the animation state last set
    float Yrot = 0;      // yaw, degrees

    void onCreate() override;
    void onEnable() override;
    void update() override;

    // Switches the model's animator to state `s` alone.
    void SetAnimate(std::string s);

  protected:
    ChInfoModel(const char* camera, const char* walk, std::initializer_list<const char*> flags,
                bool quietSteps)
        : camera_(camera), walk_(walk), flags_(flags), quietSteps_(quietSteps) {}

  private:
    const char* camera_;
    const char* walk_;
    std::vector<const char*> flags_;  // every animator flag of the model
    bool quietSteps_;
};

// The fields and operation each model's script exposes.
template <class T>
void describeChInfo(TypeBuilder<T>& t) {
    t.template field<std::string>("AnimT2", &T::AnimT2);
    t.template field<float>("Yrot", &T::Yrot);
    t.template op<std::string>("SetAnimate", &T::SetAnimate);
}

}  // namespace hh::game
