// A fresh application for one test: an engine with the game installed on its
// own data folder, the test fixtures and the game's assets, and an extra asset
// folder where a test can write scenes or language files of its own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/state/GameRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"

namespace hh::game::test {

namespace fs = std::filesystem;

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "hh-game-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

inline void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One run of the application. Two of them on the same folders are two runs
// one after the other, as across a restart.
class GameHarness {
  public:
    struct Message {
        LogLevel level;
        std::string text;
    };

    explicit GameHarness(const fs::path& folder, std::string deviceLanguage = "", uint64_t seed = 1) {
        engine.setSceneSource(std::make_unique<JsonSceneSource>(engine));
        engine.setAssetRoots({folder / "assets", fs::path(HH_SOURCE_DIR) / "tests/fixtures/areas/state",
                              fs::path(HH_SOURCE_DIR) / "tests/fixtures",
                              fs::path(HH_SOURCE_DIR) / "assets"});
        engine.random().setSeed(seed);
        engine.setLogSink([this](LogLevel l, const std::string& m) { log.push_back({l, m}); });
        install(engine, {(folder / "data").string(), std::move(deviceLanguage), true});
    }

    // Loads a scene as the game does and runs its creation handlers.
    void open(const std::string& scene) {
        ASSERT_EQ(engine.loadSceneNow(scene), "");
        engine.runCreationHandlers();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
    // Runs an operation of the first component of `object` that has it, as a
    // button bound to it would.
    void call(const std::string& object, const std::string& op) {
        GameObject* g = engine.scene()->find(object);
        ASSERT_NE(g, nullptr) << object;
        for (auto& c : g->components())
            if (c->type().op(op)) {
                engine.callOperation(*c, op);
                return;
            }
        FAIL() << object << " has no operation " << op;
    }

    VariblesGlobal& vars() { return globals(engine); }
    const MessageTable& texts() { return gameRun(engine).texts; }
    std::string sceneName() const { return engine.scene() ? engine.scene()->name() : ""; }
    // Every logged line of at least `level`, one per line.
    std::string logged(LogLevel level = LogLevel::Warning) const {
        std::string all;
        for (auto& m : log)
            if (m.level >= level) all += m.text + "\n";
        return all;
    }

    Engine engine;
    std::vector<Message> log;
};

}  // namespace hh::game::test
