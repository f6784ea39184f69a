/*
 * Reads and writes one settings string and derives the chapter 2 lock from it, so absent settings
 * or an absent value read as locked.
 */
#include "game/state/ChapterLock.h"

#include "game/state/GameRun.h"

namespace hh::game {

namespace {
constexpr std::string_view kKey = "isLock";
}

std::string isLock(Engine& engine) {
    PersistentSettings* s = gameRun(engine).settings.get();
    return s ? s->get(kKey) : std::string();
}

void setIsLock(Engine& engine, std::string_view value) {
    PersistentSettings* s = gameRun(engine).settings.get();
    if (s && !s->set(kKey, value))
        engine.log(LogLevel::Warning, "the chapter lock is not stored: " + s->lastError());
}

bool chapter2Unlocked(Engine& engine) {
    // The match is exact: "unlock" in lower case stays locked.
    return isLock(engine) == "Unlock";
}

}  // namespace hh::game
