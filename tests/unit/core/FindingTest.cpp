// The finding rules the scripts rely on: a hidden object can no longer be
// found by name, but a search below one object still reaches it.
#include <string>
#include <vector>

#include "CoreFixture.h"

namespace hh::test {
namespace {

// Names repeat on purpose: the first active match in hierarchy order wins.
const char* kHouse = R"({"objects": [
  { "name": "Root", "children": [
    { "name": "Arm", "children": [ { "name": "Hand", "tag": "Grab" } ] },
    { "name": "Hidden", "active": false, "children": [ { "name": "Deep", "tag": "Grab" } ] } ] },
  { "name": "Shed", "active": false, "children": [ { "name": "Hand" }, { "name": "Rake", "tag": "Grab" } ] },
  { "name": "Second", "tag": "Grab", "children": [ { "name": "Hand" } ] }
]})";

class FindingTest : public EngineTest {
  protected:
    void SetUp() override { loadScene("house", kHouse); }
    static std::string pathOf(const GameObject* g) { return g ? g->path() : "(none)"; }
    static std::string pathOf(const Transform* t) { return t ? t->gameObject().path() : "(none)"; }
    static std::vector<std::string> paths(const std::vector<GameObject*>& list) {
        std::vector<std::string> out;
        for (GameObject* g : list) out.push_back(g->path());
        return out;
    }
};

TEST_F(FindingTest, SceneFindSeesActiveObjectsAndFindAnySeesAll) {
    struct Case {
        const char* query;
        const char* find;     // expected Scene::find result
        const char* findAny;  // expected Scene::findAny result
    };
    const Case cases[] = {
        {"Hand", "Root/Arm/Hand", "Root/Arm/Hand"},
        {"Deep", "(none)", "Root/Hidden/Deep"},  // its parent is hidden
        {"Hidden", "(none)", "Root/Hidden"},
        {"Rake", "(none)", "Shed/Rake"},  // a hidden root hides its children
        {"Root/Arm/Hand", "Root/Arm/Hand", "Root/Arm/Hand"},
        {"Second/Hand", "Second/Hand", "Second/Hand"},
        {"Shed/Hand", "(none)", "Shed/Hand"},
        {"Root/Hidden/Deep", "(none)", "Root/Hidden/Deep"},
        {"/Root/Arm", "Root/Arm", "Root/Arm"},
        // A path starts at a root: a tail of a longer path matches nothing.
        {"Arm/Hand", "(none)", "(none)"},
        {"Hidden/Deep", "(none)", "(none)"},
        {"Root/Hand", "(none)", "(none)"},
        {"Root/Arm/Hand/Finger", "(none)", "(none)"},
        {"Nobody", "(none)", "(none)"},
        {"", "(none)", "(none)"},
    };
    Scene& scene = *engine.scene();
    for (const Case& c : cases) {
        EXPECT_EQ(pathOf(scene.find(c.query)), c.find) << "find(\"" << c.query << "\")";
        EXPECT_EQ(pathOf(scene.findAny(c.query)), c.findAny) << "findAny(\"" << c.query << "\")";
    }
}

TEST_F(FindingTest, TransformFindSearchesBelowOneObjectInactiveChildrenToo) {
    struct Case {
        const char* from;
        const char* query;
        const char* expected;
    };
    const Case cases[] = {
        {"Root", "Hand", "Root/Arm/Hand"},
        {"Root", "Deep", "Root/Hidden/Deep"},
        {"Root", "Hidden/Deep", "Root/Hidden/Deep"},
        {"Root", "Arm/Hand", "Root/Arm/Hand"},
        {"Shed", "Hand", "Shed/Hand"},
        {"Shed", "Rake", "Shed/Rake"},
        {"Root/Hidden", "Deep", "Root/Hidden/Deep"},
        // The path is relative to the object searched from, which is not part of it.
        {"Root", "Root/Arm", "(none)"},
        {"Root", "Hidden/Hand", "(none)"},
        {"Root", "Rake", "(none)"},
        {"Root/Arm", "Deep", "(none)"},
        {"Root", "", "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathOf(object(c.from).transform().find(c.query)), c.expected)
            << c.from << " find(\"" << c.query << "\")";
}

TEST_F(FindingTest, TagSearchesSeeActiveObjectsOnly) {
    Scene& scene = *engine.scene();
    EXPECT_EQ(pathOf(scene.findWithTag("Grab")), "Root/Arm/Hand");
    EXPECT_EQ(paths(scene.findAllWithTag("Grab")), (std::vector<std::string>{"Root/Arm/Hand", "Second"}));
    EXPECT_EQ(pathOf(scene.findWithTag("Nothing")), "(none)");
    EXPECT_TRUE(scene.findAllWithTag("Nothing").empty());

    object("Root/Arm").setActive(false);
    object("Root/Hidden").setActive(true);
    object("Shed").setActive(true);
    EXPECT_EQ(pathOf(scene.findWithTag("Grab")), "Root/Hidden/Deep");
    EXPECT_EQ(paths(scene.findAllWithTag("Grab")),
              (std::vector<std::string>{"Root/Hidden/Deep", "Shed/Rake", "Second"}));
}

TEST_F(FindingTest, HidingShowingAndMovingChangeWhatFindSees) {
    Scene& scene = *engine.scene();
    GameObject& hand = object("Root/Arm/Hand");
    EXPECT_EQ(pathOf(scene.find("/Hand")), "(none)");

    object("Root").setActive(false);
    EXPECT_FALSE(hand.activeInHierarchy());
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_EQ(pathOf(scene.find("Hand")), "Second/Hand");
    EXPECT_EQ(pathOf(scene.find("Arm")), "(none)");
    EXPECT_EQ(pathOf(object("Root").transform().find("Arm/Hand")), "Root/Arm/Hand");

    object("Root").setActive(true);
    EXPECT_EQ(pathOf(scene.find("Hand")), "Root/Arm/Hand");

    // Moved under a hidden parent, an active object is hidden; moved out, it shows again.
    hand.transform().setParent(&object("Shed").transform());
    EXPECT_FALSE(hand.activeInHierarchy());
    EXPECT_EQ(pathOf(scene.find("Root/Arm/Hand")), "(none)");
    EXPECT_EQ(pathOf(scene.findAny("Shed/Hand")), "Shed/Hand");  // the first Shed/Hand still comes first
    hand.transform().setParent(nullptr);
    EXPECT_TRUE(hand.activeInHierarchy());
    EXPECT_EQ(hand.path(), "Hand");
    EXPECT_EQ(pathOf(scene.find("/Hand")), "Hand");  // a leading slash asks for a root
    EXPECT_EQ(pathOf(scene.find("Hand/")), "(none)");
}

}  // namespace
}  // namespace hh::test
