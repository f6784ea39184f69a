// A deferred scene load that fails: the running scene stays, the error is
// logged once per request, and the scene's scripts are told which scene it
// was, so one asking every frame can stop.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace hh::test {
namespace {

// Asks for its scene every frame until told it cannot be had.
class PersistentAsker : public Behaviour {
  public:
    std::string Next;
    void update() override {
        if (!Next.empty()) engine().loadScene(Next);
    }
    void onSceneLoadFailed(const std::string& scene) override {
        engine().run<TestRun>().log.push_back("failed:" + scene);
        Next.clear();
    }
};
HH_SCRIPT(PersistentAsker) {
    t.field("Next", &PersistentAsker::Next);
}

class SceneLoadFailure : public EngineTest {};

TEST_F(SceneLoadFailure, TheScriptsAreToldOnceAndTheSceneStays) {
    loadScene("hall", R"({"objects": [
      {"name": "Asker", "scripts": {"PersistentAsker": {"Next": "cellar"}}},
      {"name": "Idle", "active": false, "scripts": {"PersistentAsker": {}}}]})");
    engine.runCreationHandlers();
    frames(30);
    EXPECT_EQ(engine.scene()->name(), "hall");
    EXPECT_EQ(run->log, std::vector<std::string>{"failed:cellar"}) << "the active script only, once";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\"cellar\""), std::string::npos) << messages[0];
}

}  // namespace
}  // namespace hh::test
