#include "game/state/SaveLoadG.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"
#include "platform/json/JsonParse.h"
#include "platform/services/NumberText.h"

namespace hh::game {

namespace {

// The settings panel keeps the look sensitivity in this range; a stored
// value outside it (an old bug, a hand edit) is brought back into it.
constexpr float kMinSensitivity = 0.05f;
constexpr float kMaxSensitivity = 3.0f;

SaveStore* store(Engine& engine) {
    return gameRun(engine).saves.get();
}

void warn(Engine& engine, const SaveStore& s, const char* what) {
    engine.log(LogLevel::Warning, std::string(what) + ": " + s.lastError());
}

// The whole of `text` as a double; nullopt when it is not one.
std::optional<double> wholeDouble(const std::string& text) {
    double d = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, d);
    if (ec != std::errc() || at != end || text.empty() || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<float> toSensitivity(const std::string& text) {
    std::optional<double> d = wholeDouble(text);
    if (!d) return std::nullopt;
    return static_cast<float>(std::clamp(*d, double{kMinSensitivity}, double{kMaxSensitivity}));
}

// An integer, or a number with nothing after its point (3.0, 1e2).
std::optional<int> toInt(const std::string& text) {
    if (std::optional<std::int64_t> n = parseInt(text)) {
        if (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(*n);
    }
    std::optional<double> d = wholeDouble(text);
    if (!d || std::floor(*d) != *d || *d < std::numeric_limits<int>::min() ||
        *d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*d);
}

// What a load found besides the values it stored.
struct LoadReport {
    std::vector<std::string> missing;
    std::vector<std::string> refused;
};

template <class T>
void readField(Engine& engine, SaveStore& s, const char* key, T& field,
               std::optional<T> (*convert)(const std::string&), LoadReport& report) {
    std::optional<std::string> text = s.has(kSaveRoot, key) ? s.read(kSaveRoot, key) : std::nullopt;
    if (!text) {
        report.missing.push_back(key);
        return;
    }
    std::optional<T> value = convert(*text);
    if (!value) {
        engine.log(LogLevel::Warning, std::string(kSaveRoot) + ": \"" + key + "\" holds " +
                                          oneLine(textExcerpt(*text, 40)) +
                                          ", which does not convert; it keeps its value");
        report.refused.push_back(key);
        return;
    }
    field = *value;
}

std::string joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k;
    return out;
}

}  // namespace

void saveProgress(Engine& engine) {
    try {
        SaveStore* s = store(engine);
        if (!s) return;
        gameRun(engine).progressInHand = true;
        const VariblesGlobal& v = globals(engine);
        const bool ok = s->setFloat(kSaveRoot, "Sensitivity", v.Sensitivity) &&
                        s->setInt(kSaveRoot, "Level", v.Level) &&
                        s->setInt(kSaveRoot, "Achievement1", v.Achievement1) &&
                        s->setInt(kSaveRoot, "Achievement2", v.Achievement2) &&
                        s->setInt(kSaveRoot, "Achievement3", v.Achievement3) &&
                        s->setInt(kSaveRoot, "Achievement4", v.Achievement4) && s->commit(kSaveRoot);
        if (!ok) warn(engine, *s, "saved progress not written");
    } catch (...) {
        // Saving must never stop the game; the next save tries again.
    }
}

void loadProgress(Engine& engine) {
    try {
        SaveStore* s = store(engine);
        if (!s) return;
        VariblesGlobal& v = globals(engine);
        // Every key that is there and converts is loaded; one that does not
        // convert keeps its field's value, and so do missing ones (a document
        // of an earlier version lacks the later keys).
        // Reading the document first reports what the store met in it (a
        // document it had to set aside, for one).
        s->keys(kSaveRoot);
        if (!s->lastError().empty()) warn(engine, *s, "saved progress");
        LoadReport report;
        readField<float>(engine, *s, "Sensitivity", v.Sensitivity, toSensitivity, report);
        readField<int>(engine, *s, "Level", v.Level, toInt, report);
        readField<int>(engine, *s, "Achievement1", v.Achievement1, toInt, report);
        readField<int>(engine, *s, "Achievement2", v.Achievement2, toInt, report);
        readField<int>(engine, *s, "Achievement3", v.Achievement3, toInt, report);
        readField<int>(engine, *s, "Achievement4", v.Achievement4, toInt, report);
        if (!report.refused.empty()) {
            // The next save writes the values in force over the refused ones,
            // so the document as it was is kept first; without the copy it
            // is not written over at all.
            std::optional<std::string> copy = s->keepCopy(kSaveRoot);
            if (!copy) return warn(engine, *s, "saved progress kept as it is");
            engine.log(LogLevel::Warning, std::string(kSaveRoot) + ": " + joined(report.refused) +
                                              " refused; the document as it was is kept as " + *copy);
            saveProgress(engine);
            return;
        }
        // A partial document is not rewritten until the next save.
        if (report.missing.empty())
            saveProgress(engine);
        else
            engine.log(LogLevel::Warning, std::string(kSaveRoot) + ": no " + joined(report.missing) +
                                              "; those keep their values");
    } catch (...) {
    }
}

class SaveLoadG : public Behaviour {
  public:
    void onCreate() override {
        try {
            SaveStore* s = store(engine());
            if (!s) return;
            // A document that cannot be parsed is not simply overwritten by
            // the next save, as a plain store would do: the store keeps it
            // aside as save.txt.bad and starts empty, so a bad edit or a
            // damaged disk never destroys the only copy of the progress. The
            // load then finds no key and nothing is written, as with any
            // partial load.
            const bool present = s->exists(kSaveRoot);
            if (!s->lastError().empty()) return warn(engine(), *s, "saved progress not looked for");
            if (present)
                LoadData();
            else
                SaveData();
        } catch (...) {
        }
    }

    void SaveData() { saveProgress(engine()); }
    void LoadData() { loadProgress(engine()); }
};

HH_SCRIPT(SaveLoadG) {
    t.op("SaveData", &SaveLoadG::SaveData);
    t.op("LoadData", &SaveLoadG::LoadData);
}

}  // namespace hh::game
