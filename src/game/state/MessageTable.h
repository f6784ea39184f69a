// The message table: every text the player reads, in the language of the
// last fill.
//
// Sixty-one numbered messages Text1..Text61, the two quotations NO_translate1
// and NO_translate2, the item-obtained and mission tips, the name and
// sentence of each antagonist on the character screen, and the main menu's
// question before quitting; one instance per run in the run object.
// Scripts copy a message at the moment they show it, so the language in force
// then is what the player sees:
//
//   label.text = text(engine(), "Text31");
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/services/StringTable.h"

namespace hh {
class Engine;
}

namespace hh::game {

inline constexpr int kMessageCount = 76;

// The message keys in table order: "Text1".."Text61", "NO_translate1",
// "NO_translate2", then the named messages (see MessageTable.cpp).
const std::array<std::string, kMessageCount>& messageKeys();
// The key's place in the table, or -1 when there is no such message.
int messageIndex(std::string_view key);

struct MessageTable {
    std::array<std::string, kMessageCount> texts;  // empty before the first fill

    // The message's text; the empty text for an unknown key.
    const std::string& operator[](std::string_view key) const;
};

// The table's messages as named fields, so scenarios can read them.
RecordFields messageFields(MessageTable& table);

// The language files, each read and checked once per run.
class LanguageFiles {
  public:
    // "texts/<language>.json" under the engine's asset roots; null (with the
    // fault logged once, naming the file and the place) when it is missing
    // or unreadable.
    const StringTable* get(const Engine& engine, const std::string& language);

  private:
    std::map<std::string, std::optional<StringTable>, std::less<>> loaded_;
};

// The languages that overwrite the Chinese base, in the order they are tried.
// Any other name, "Chinese" included, leaves the table Chinese.
bool isOverlayLanguage(std::string_view name);

// Fills the table: Chinese first, then the language `name` over it. A message
// the language lacks keeps its Chinese text.
void fillMessages(const Engine& engine, MessageTable& table, LanguageFiles& files, const std::string& name);

// The messages of the run's table that the player would not read in the
// language of the last fill: empty, or the Chinese text (every message, then,
// while the table is Chinese).
std::vector<std::string> untranslatedMessages(const Engine& engine);

// The current text of a message of the run's table ("" for an unknown key,
// which is also logged).
const std::string& text(const Engine& engine, std::string_view key);

}  // namespace hh::game
