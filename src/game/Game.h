// What the application needs of the game: its run object and first scene.
#pragma once

#include <string>

namespace hh {
class Engine;

namespace game {

struct Config {
    std::string dataDir;         // private data folder (saves, settings)
    std::string deviceLanguage;  // the platform's language, as an English name
    bool headless = false;
};

// Creates the run object (the game state and other run-wide records) and the
// game's services on a fresh engine.
void install(Engine& engine, const Config& config);
// The scene the game starts in.
const char* firstScene();

}  // namespace game
}  // namespace hh
