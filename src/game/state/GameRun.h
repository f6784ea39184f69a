// The run object: everything of the game that lives as long as the
// application and survives scene loads. One per engine, created by
// game::install; scripts reach it through their engine.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/state/EnemyRecords.h"
#include "game/state/MessageTable.h"
#include "game/state/VariblesGlobal.h"
#include "platform/core/Engine.h"
#include "platform/services/AdService.h"
#include "platform/services/AppSettings.h"
#include "platform/services/PersistentSettings.h"
#include "platform/services/SaveStore.h"
#include "platform/services/StorePage.h"

namespace hh::game {

class GameRun : public RunObject {
  public:
    VariblesGlobal globals;
    MessageTable texts;
    EnemyRecords enemies;  // the antagonists' class-wide fields
    LanguageFiles languageFiles;
    // The platform's language as an English word ("English", "German"), which
    // decides the table while SelectLanguage is "".
    std::string deviceLanguage;
    // Null when the application has no private data folder: nothing is then
    // saved, and nothing fails either.
    std::unique_ptr<SaveStore> saves;
    std::unique_ptr<PersistentSettings> settings;
    // The "Graphics" setting once read or chosen (state/GraphicsSetting.h).
    std::optional<bool> lowGraphics;
    // The saved progress has been written in this run, so the game state
    // holds it (a complete load writes it back at once): only then may a
    // save the game did not ask for (going to the background) write it, or
    // it would put the first values over a document never read.
    bool progressInHand = false;
    // The advertising service (the local stand-in in a window, scripted
    // outcomes headless) and the store page (recorded headless); the menus
    // reach them through game/flow/Ads.h.
    std::unique_ptr<AdService> ads;
    std::unique_ptr<StorePage> store;
    std::string storePageOpened;  // the last address handed to the store page
    AppSettings app;              // package identifier, store web address
};

inline GameRun& gameRun(const Engine& engine) {
    return engine.run<GameRun>();
}
inline VariblesGlobal& globals(const Engine& engine) {
    return engine.run<GameRun>().globals;
}

}  // namespace hh::game
