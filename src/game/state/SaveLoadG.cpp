#include "game/state/SaveLoadG.h"

#include <limits>
#include <optional>
#include <string>

#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"
#include "platform/services/NumberText.h"

namespace hh::game {

namespace {

SaveStore* store(Engine& engine) {
    return gameRun(engine).saves.get();
}

void warn(Engine& engine, const SaveStore& s, const char* what) {
    engine.log(LogLevel::Warning, std::string(what) + ": " + s.lastError());
}

// The stored text of `key` as a value, or false with the reason logged.
bool read(Engine& engine, SaveStore& s, const char* key, float& out) {
    std::optional<std::string> text = s.read(kSaveRoot, key);
    if (!text) return warn(engine, s, "saved progress not loaded"), false;
    std::optional<float> v = parseFloat(*text);
    if (!v) {
        engine.log(LogLevel::Warning, std::string(kSaveRoot) + ": \"" + key + "\" holds " + *text +
                                          ", not a number; the load stops there");
        return false;
    }
    out = *v;
    return true;
}

bool read(Engine& engine, SaveStore& s, const char* key, int& out) {
    std::optional<std::string> text = s.read(kSaveRoot, key);
    if (!text) return warn(engine, s, "saved progress not loaded"), false;
    std::optional<std::int64_t> v = parseInt(*text);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
        engine.log(LogLevel::Warning, std::string(kSaveRoot) + ": \"" + key + "\" holds " + *text +
                                          ", not an integer; the load stops there");
        return false;
    }
    out = static_cast<int>(*v);
    return true;
}

}  // namespace

void saveProgress(Engine& engine) {
    try {
        SaveStore* s = store(engine);
        if (!s) return;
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
        // Each field is stored as soon as it is read, so a document of an
        // earlier version without the later keys still gives the ones it has.
        if (!read(engine, *s, "Sensitivity", v.Sensitivity)) return;
        if (!read(engine, *s, "Level", v.Level)) return;
        if (!read(engine, *s, "Achievement1", v.Achievement1)) return;
        if (!read(engine, *s, "Achievement2", v.Achievement2)) return;
        if (!read(engine, *s, "Achievement3", v.Achievement3)) return;
        if (!read(engine, *s, "Achievement4", v.Achievement4)) return;
        saveProgress(engine);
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
            // load then stops at the first key and nothing is written, as
            // with any failed load.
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
