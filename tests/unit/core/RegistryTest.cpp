// The type registry belongs to its engine: an engine knows its own
// components from the start and only the scripts its owner adds, so two
// engines (two tests, a fuzzer and the game) never see each other's types.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace hh::test {
namespace {

class RegistryProbe : public Behaviour {
  public:
    int Count = 0;
};
HH_SCRIPT(RegistryProbe) {
    t.field("Count", &RegistryProbe::Count);
}

constexpr const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "BoxCollider"}], "scripts": {"RegistryProbe": {"Count": 3}}}]})";

TEST(Registry, AnEngineKnowsItsComponentsAndOnlyTheScriptsItIsGiven) {
    AssetFolder assets;
    assets.write("scenes/s.json", kScene);
    Engine plain;
    plain.setSceneSource(std::make_unique<JsonSceneSource>(plain));
    plain.setAssetRoots({assets.path()});
    std::vector<std::string> errors;
    plain.setLogSink([&](LogLevel, const std::string& m) { errors.push_back(m); });
    EXPECT_NE(plain.types().find("Mesh"), nullptr);
    EXPECT_NE(plain.types().find("BoxCollider"), nullptr);
    EXPECT_EQ(plain.types().find("RegistryProbe"), nullptr);
    const std::string error = plain.loadSceneNow("s");
    EXPECT_NE(error.find("unknown script \"RegistryProbe\""), std::string::npos) << error;

    Engine owner;
    owner.setSceneSource(std::make_unique<JsonSceneSource>(owner));
    owner.setAssetRoots({assets.path()});
    registerTestTypes(owner.types());
    registerTestTypes(owner.types());  // a second time changes nothing
    ASSERT_EQ(owner.loadSceneNow("s"), "");
    auto* probe = dynamic_cast<RegistryProbe*>(owner.scene()->findAny("A")->getComponent("RegistryProbe"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Count, 3);
    EXPECT_EQ(plain.types().find("RegistryProbe"), nullptr) << "the other engine is untouched";
}

}  // namespace
}  // namespace hh::test
