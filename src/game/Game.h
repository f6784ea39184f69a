// What the application needs of the game: its run object and first scene.
#pragma once

#include <string>

namespace hh {
class Engine;

namespace game {

struct Config {
    std::string dataDir;         // private data folder (saves, settings); "" for the platform's own
    std::string deviceLanguage;  // the platform's language, as an English name
    bool headless = false;
};

// Creates the run object (the game state, the message table and the saved
// progress stores) on a fresh engine and makes every game-state field and
// message reachable by name. Once per engine: a second call changes nothing.
void install(Engine& engine, const Config& config);
// The scene the game starts in.
const char* firstScene();

}  // namespace game
}  // namespace hh
