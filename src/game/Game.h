// What the application needs of the game: its run object and first scene.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/state/GraphicsSetting.h"  // lowGraphics: what the presenter draws with

namespace hh {
class Engine;
class OperatingSystem;
class TypeRegistry;

namespace game {

struct Config {
    std::string dataDir;         // private data folder (saves, settings); "" for the platform's own
    std::string deviceLanguage;  // the platform's language, as an English name
    bool headless = false;
    // The platform's services (private folder, store page opener), which
    // must outlive the engine; without one only `dataDir` is saved to and
    // the store page is only recorded.
    OperatingSystem* system = nullptr;
    // The local advertising stand-in (true) or the scripted one (false);
    // unset: the scripted one when headless. A replay answers as the
    // recorded run's did.
    std::optional<bool> localAds = std::nullopt;
};

// Adds every script of the game to a registry (the build lists them from
// the HH_SCRIPT rows of src/game).
void registerScripts(TypeRegistry& types);
// Registers the game's scripts with the engine, creates the run object (the
// game state, the message table and the saved progress stores) on a fresh
// engine and makes every game-state field and message reachable by name.
// Once per engine: a second call changes nothing.
void install(Engine& engine, const Config& config);
// Headless runs: the outcome of the next rewarded video (the scenario
// runner's ad-reward). No effect on the window build's own stand-in.
void queueRewardOutcome(Engine& engine, bool grant);
// Saves everything that outlives the run (the progress and the settings)
// at once: the system may end the app without warning once it is in the
// background. The progress only once this run has saved it (see
// GameRun::progressInHand). Failures are logged, never thrown.
void saveNow(Engine& engine);
// What the data folder's document `root` ("save.txt", "settings.json")
// holds on disk for `key`, read afresh (the scenario runner's expect-saved);
// nullopt with `error` set when there is no data folder or no such entry.
std::optional<std::string> savedOnDisk(const Engine& engine, const std::string& root, const std::string& key,
                                       std::string& error);
// The data folder the run saves in, or nullopt when it has none.
std::optional<std::filesystem::path> dataFolder(const Engine& engine);
// The scene the game starts in.
const char* firstScene();

}  // namespace game
}  // namespace hh
