// The chapter-2 lock, kept in the platform's persistent settings under the
// key "isLock" (it outlives every run, and no save reset touches it).
#pragma once

#include <string>
#include <string_view>

namespace hh {
class Engine;
}

namespace hh::game {

// The stored value of "isLock"; "" when nothing is stored or there are no
// settings.
std::string isLock(Engine& engine);
// Stores "isLock" and writes it through to disk; a failed write is logged,
// and the value holds for this run.
void setIsLock(Engine& engine, std::string_view value);
// Chapter 2 is open once "isLock" is "Unlock"; any other value means locked.
bool chapter2Unlocked(Engine& engine);

}  // namespace hh::game
