#include "game/state/MessageTable.h"

#include <iterator>

#include "game/state/GameRun.h"
#include "platform/core/Engine.h"

namespace hh::game {

const std::array<std::string, kMessageCount>& messageKeys() {
    static const std::array<std::string, kMessageCount> keys = [] {
        std::array<std::string, kMessageCount> k;
        for (int i = 0; i < 61; ++i) k[i] = "Text" + std::to_string(i + 1);
        k[61] = "NO_translate1";
        k[62] = "NO_translate2";
        // The item-obtained and mission tips, each character screen model's
        // name and sentence, the main menu's question before quitting and
        // its answer to stay, then the settings panel's graphics row (its
        // title and the two choices).
        constexpr const char* named[] = {
            "GetToolTipText", "MissionTipText",   "ChInfoMaName",   "ChInfoMaText",     "ChInfoPaName",
            "ChInfoPaText",   "ChInfoDogName",    "ChInfoDogText",  "QuitQuestionText", "QuitStayText",
            "GraphicsText",   "GraphicsFullText", "GraphicsLowText"};
        static_assert(63 + std::size(named) == kMessageCount);
        for (size_t i = 0; i < std::size(named); ++i) k[63 + i] = named[i];
        return k;
    }();
    return keys;
}

int messageIndex(std::string_view key) {
    const auto& keys = messageKeys();
    for (int i = 0; i < kMessageCount; ++i)
        if (keys[i] == key) return i;
    return -1;
}

const std::string& MessageTable::operator[](std::string_view key) const {
    static const std::string none;
    int i = messageIndex(key);
    return i < 0 ? none : texts[i];
}

namespace {

void describeMessages(TypeBuilder<MessageTable>& t) {
    for (int i = 0; i < kMessageCount; ++i)
        t.property<std::string>(
            messageKeys()[i], [i](const MessageTable& m) { return m.texts[i]; },
            [i](MessageTable& m, std::string v) { m.texts[i] = std::move(v); });
}

}  // namespace

RecordFields messageFields(MessageTable& table) {
    return RecordFields::of(table, describeMessages);
}

bool isOverlayLanguage(std::string_view name) {
    for (std::string_view l : {"English", "Russian", "German", "Turkish", "Spanish", "Japanese"})
        if (name == l) return true;
    return false;
}

const StringTable* LanguageFiles::get(const Engine& engine, const std::string& language) {
    if (auto it = loaded_.find(language); it != loaded_.end()) return it->second ? &*it->second : nullptr;
    std::optional<StringTable>& slot = loaded_[language];
    const std::string sub = "texts/" + language + ".json";
    const assets::AssetSource& assets = engine.assets();
    if (!assets.exists(sub)) {
        engine.log(LogLevel::Error, sub + ": no such message file in " + assets.where());
        return nullptr;
    }
    const std::string file = assets.describe(sub);
    std::string error;
    if (std::optional<std::string> bytes = assets.read(sub, error))
        slot = parseStringTable(*bytes, file, &error);
    if (!slot) {
        engine.log(LogLevel::Error, error);
        return nullptr;
    }
    // A key outside the table is a typo that would silently leave a message
    // in Chinese; the base language must have every message.
    for (const auto& [key, text] : slot->messages)
        if (messageIndex(key) < 0)
            engine.log(LogLevel::Warning, file + ": \"" + key + "\" is not a message of the table");
    if (language == "Chinese")
        for (const std::string& key : messageKeys())
            if (!slot->find(key))
                engine.log(LogLevel::Error, file + ": the base language lacks \"" + key + "\"");
    return &*slot;
}

void fillMessages(const Engine& engine, MessageTable& table, LanguageFiles& files, const std::string& name) {
    const auto& keys = messageKeys();
    const StringTable* base = files.get(engine, "Chinese");
    for (int i = 0; i < kMessageCount; ++i) {
        const std::string* s = base ? base->find(keys[i]) : nullptr;
        table.texts[i] = s ? *s : std::string();
    }
    if (!isOverlayLanguage(name)) return;
    const StringTable* over = files.get(engine, name);
    if (!over) return;
    for (int i = 0; i < kMessageCount; ++i)
        if (const std::string* s = over->find(keys[i])) table.texts[i] = *s;
}

std::vector<std::string> untranslatedMessages(const Engine& engine) {
    GameRun& run = gameRun(engine);
    const StringTable* base = run.languageFiles.get(engine, "Chinese");
    const auto& keys = messageKeys();
    std::vector<std::string> out;
    for (int i = 0; i < kMessageCount; ++i) {
        const std::string& shown = run.texts.texts[i];
        const std::string* chinese = base ? base->find(keys[i]) : nullptr;
        if (shown.empty() || (chinese && shown == *chinese)) out.push_back(keys[i]);
    }
    return out;
}

const std::string& text(const Engine& engine, std::string_view key) {
    const MessageTable& table = gameRun(engine).texts;
    if (messageIndex(key) < 0)
        engine.log(LogLevel::Error, "no message \"" + std::string(key) + "\" in the table");
    return table[key];
}

}  // namespace hh::game
