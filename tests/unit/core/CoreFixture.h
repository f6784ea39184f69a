// An engine over a throw-away asset folder: tests write the scenes and
// templates they need as text, load them the way the game does, and step
// frames of fixed time. Scripts record what they saw in the run object.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"

namespace hh::test {

// The scripts and components the engine's tests define (the build lists them).
void registerTestTypes(TypeRegistry& types);

constexpr float kFrame = 1.0f / 60.0f;

// A fresh folder per test, removed afterwards.
class AssetFolder {
  public:
    AssetFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hh-core-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~AssetFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to `relative` ("scenes/a.json"), making its folders.
    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file;
    }

  private:
    std::filesystem::path path_;
};

// What the test scripts saw, in order ("create:Door", "update:Door").
struct TestRun : RunObject {
    std::vector<std::string> log;
};

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() {
        registerTestTypes(engine.types());
        engine.setSceneSource(std::make_unique<JsonSceneSource>(engine));
        engine.setAssetRoots({assets.path(), std::filesystem::path(HH_SOURCE_DIR) / "tests/fixtures"});
        engine.setLogSink([this](LogLevel, const std::string& m) { messages.push_back(m); });
        auto r = std::make_unique<TestRun>();
        run = r.get();
        engine.setRunObject(std::move(r));
    }

    // Writes scenes/NAME.json and loads it at once, as the scenario runner does.
    Scene& loadScene(const std::string& name, const std::string& text) {
        assets.write("scenes/" + name + ".json", text);
        std::string error = engine.loadSceneNow(name);
        EXPECT_EQ(error, "");
        return *engine.scene();
    }
    Scene& emptyScene(const std::string& name = "empty") { return loadScene(name, R"({"objects": []})"); }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // The object at `path` (inactive ones too); fails the test when missing.
    GameObject& object(const std::string& path) {
        GameObject* g = engine.scene()->findAny(path);
        EXPECT_NE(g, nullptr) << path;
        if (!g) throw std::runtime_error("no object " + path);
        return *g;
    }

    AssetFolder assets;
    Engine engine;
    TestRun* run = nullptr;
    std::vector<std::string> messages;
};

inline ::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    if (distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Two rotations are the same when they turn every axis alike (q and -q included).
inline ::testing::AssertionResult sameRotation(Quat a, Quat b, float tolerance = 1e-4f) {
    for (Vec3 axis : {Vec3::right(), Vec3::up(), Vec3::forward()})
        if (distance(a * axis, b * axis) > tolerance) {
            Vec3 p = a * axis, q = b * axis;
            return ::testing::AssertionFailure()
                   << "axis (" << axis.x << ", " << axis.y << ", " << axis.z << ") turns to (" << p.x << ", "
                   << p.y << ", " << p.z << ") instead of (" << q.x << ", " << q.y << ", " << q.z << ")";
        }
    return ::testing::AssertionSuccess();
}

}  // namespace hh::test
