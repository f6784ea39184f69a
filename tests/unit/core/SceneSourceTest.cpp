// The engine takes its scenes and templates from whatever source it is
// given; without one it loads nothing and says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSource.h"

namespace hh {
namespace {

// Scenes of one object named after the scene; a template is an object named
// after its path. Refuses the scene "broken" and the template "Missing".
class ScriptedSource : public SceneSource {
  public:
    // A reference to the test's list, because the engine takes ownership of the source and the
    // test still has to read the calls afterwards.
    std::vector<std::string>& calls;
    explicit ScriptedSource(std::vector<std::string>& log) : calls(log) {}

    std::unique_ptr<Prepared> prepareScene(const std::string& name, std::string& error) override {
        // Logged before the refusal below, so a failed request shows among the calls as well.
        calls.push_back("prepare " + name);
        if (name == "broken") {
            error = "broken.json:1:1: not a scene";
            return nullptr;
        }
        // Keeps its own copy of the name, since build() runs after prepareScene has returned and
        // the argument may be gone by then.
        struct One : Prepared {
            std::string name;
            void build(Scene& scene) const override { scene.create(name + "Root"); }
        };
        auto p = std::make_unique<One>();
        p->name = name;
        return p;
    }
    GameObject* instantiate(Scene& scene, std::string_view path, Transform* parent,
                            std::string& error) override {
        calls.push_back("instantiate " + std::string(path));
        // A refusal is a null result with the reason in `error`; the source itself logs nothing.
        if (path == "Missing") {
            error = "no template \"Missing\"";
            return nullptr;
        }
        return &scene.create(std::string(path), parent);
    }
    void assetsChanged() override { calls.push_back("assets changed"); }
};

TEST(SceneSource, TheEngineLoadsAndInstantiatesThroughTheSourceItIsGiven) {
    // Declared before the engine, so both lists outlive the source and the log sink that refer to
    // them.
    std::vector<std::string> calls, errors;
    Engine engine;
    engine.setLogSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) errors.push_back(m);
    });
    engine.setSceneSource(std::make_unique<ScriptedSource>(calls));
    // Even an empty list of roots tells the source that the assets changed, which is the first
    // expected call. The source has to be set before this to hear it.
    engine.setAssetRoots({});

    ASSERT_EQ(engine.loadSceneNow("hall"), "");
    EXPECT_NE(engine.scene()->find("hallRoot"), nullptr);
    // A scene that fails its checks leaves the running one in place.
    EXPECT_EQ(engine.loadSceneNow("broken"), "broken.json:1:1: not a scene");
    EXPECT_EQ(engine.scene()->name(), "hall");

    EXPECT_NE(engine.scene()->instantiate("Props/Box"), nullptr);
    EXPECT_NE(engine.scene()->instantiate("Props/Box"), nullptr);
    EXPECT_EQ(engine.scene()->instantiate("Missing"), nullptr);
    // Counts are kept per path: two boxes make one entry of 2, and the refused "Missing" makes
    // none. Taking them also empties them, as the second take shows.
    auto counts = engine.takeInstantiated();
    EXPECT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts["Props/Box"], 2);
    EXPECT_TRUE(engine.takeInstantiated().empty());

    const std::vector<std::string> expectedCalls = {"assets changed",        "prepare hall",
                                                    "prepare broken",        "instantiate Props/Box",
                                                    "instantiate Props/Box", "instantiate Missing"};
    EXPECT_EQ(calls, expectedCalls);
    // Each refusal is logged once at error level, in the source's own words.
    const std::vector<std::string> expectedErrors = {"broken.json:1:1: not a scene",
                                                     "no template \"Missing\""};
    EXPECT_EQ(errors, expectedErrors);
}

TEST(SceneSource, WithoutOneNothingLoadsAndTheEngineSaysWhy) {
    std::vector<std::string> errors;
    Engine engine;
    // This sink ignores the level, so the count of two further down also rules out stray warnings.
    engine.setLogSink([&](LogLevel, const std::string& m) { errors.push_back(m); });
    const std::string error = engine.loadSceneNow("hall");
    EXPECT_NE(error.find("no scene source"), std::string::npos) << error;
    EXPECT_NE(error.find("\"hall\""), std::string::npos) << error;
    EXPECT_EQ(engine.scene(), nullptr);

    // The failed load left the engine without a scene, so one is built directly to reach
    // instantiate.
    Scene scene(engine, "by hand");
    EXPECT_EQ(scene.instantiate("Props/Box"), nullptr);
    // One message from the load and one from instantiate, in that order.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("\"Props/Box\""), std::string::npos) << errors[1];
    EXPECT_TRUE(engine.takeInstantiated().empty());
}

}  // namespace
}  // namespace hh
