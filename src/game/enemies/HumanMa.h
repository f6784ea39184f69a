// The grandmother: walks between the landmarks of the house or the yard, runs
// to noises, sees the player with her view cone, chases, catches and knocks
// the view over, and is knocked out for two minutes by the stun gun.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/enemies/Antagonist.h"

namespace hh::game {

class HumanMa : public Antagonist {
  public:
    std::string sceneName;

    HumanMa();
    void GoDefault() override;
    void GeneratePosition();

    // The landmarks she patrols in a chapter scene, in pick order (none in
    // any other scene).
    static std::span<const char* const> landmarks(std::string_view scene);
    // The one she walks to first, as the chapter begins (none in any other
    // scene).
    static const char* firstLandmark(std::string_view scene);

  protected:
    void setUp() override;
    void newTarget() override { GeneratePosition(); }
};

}  // namespace hh::game
