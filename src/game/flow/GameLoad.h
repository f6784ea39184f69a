// Level start: one per chapter scene. When the scene opens it clears the
// level fields of the game state, draws the keypad code, scatters five key
// items over random markers and shows the mode icon; while the chapter runs it
// plays the dog's barking in chapter 2, 15 and 38 s into every 50 s.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace hh::game {

class GameLoad : public Behaviour {
  public:
    std::vector<ObjectRef> respawns;  // the markers of the item being placed
    int SelectSpawn = 0;              // the marker it went to
    std::string sceneName;            // the scene the level started in
    int StateSoundDog = 0;            // barks played in this cycle: 0, 1 or 2
    float TimeAll = 0;                // seconds into the bark cycle

    void onCreate() override;
    void update() override;

    // An integer from `min` up to but excluding `max`, from the engine's
    // generator (seeded from the clock in play, from --seed in tests).
    int RandomNumber(int min, int max);

  private:
    void prepareScene();
    void drawCode();
    void placeItems();
    void showModeIcon();
    void bark();
};

}  // namespace hh::game
