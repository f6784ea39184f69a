// Handles read as empty once their object is gone, and only then: a script
// that holds one sees a missing reference, never another object.
#include <vector>

#include "CoreFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace hh::test {
namespace {

class HandleHolder : public Behaviour {};
HH_SCRIPT(HandleHolder) {}

class HandleTest : public EngineTest {
  protected:
    void SetUp() override {
        loadScene("room", R"({"objects": [
          { "name": "Door", "children": [ { "name": "Handle", "scripts": { "HandleHolder": {} } } ] },
          { "name": "Shelf", "active": false }
        ]})");
    }
};

TEST_F(HandleTest, AHandleEmptiesWhenItsObjectIsRemovedAtTheEndOfTheFrame) {
    GameObject& door = object("Door");
    ObjectRef doorRef = door.ref(), handleRef = object("Door/Handle").ref();
    ComponentRef<HandleHolder> holder(handleRef);
    ASSERT_TRUE(holder);

    engine.scene()->destroy(door);
    // Until the frame ends the object, and its children, are still there.
    ASSERT_TRUE(doorRef);
    EXPECT_EQ(doorRef.get(), &door);
    EXPECT_TRUE(doorRef->destroyed());
    EXPECT_TRUE(handleRef);
    EXPECT_TRUE(handleRef->destroyed());
    EXPECT_TRUE(holder);

    frames(1);
    EXPECT_FALSE(doorRef);
    EXPECT_EQ(doorRef.get(), nullptr);
    EXPECT_FALSE(handleRef);
    EXPECT_FALSE(holder);
    EXPECT_FALSE(object("Shelf").destroyed());
}

TEST_F(HandleTest, ADelayedDestroyEmptiesTheHandleInTheFrameItFallsDue) {
    ObjectRef shelf = object("Shelf").ref();
    engine.scene()->destroy(*shelf, 0.5f);
    frames(29);  // 0.483 s
    ASSERT_TRUE(shelf);
    EXPECT_FALSE(shelf->destroyed());
    frames(1);
    EXPECT_FALSE(shelf);
}

TEST_F(HandleTest, EveryHandleOfASceneEmptiesWhenTheSceneUnloads) {
    std::vector<ObjectRef> refs = {object("Door").ref(), object("Door/Handle").ref(), object("Shelf").ref()};
    loadScene("hall", R"({"objects": [ { "name": "Door" }, { "name": "Shelf" } ]})");
    for (const ObjectRef& r : refs) EXPECT_FALSE(r);
    // Same names in the new scene are new objects.
    EXPECT_FALSE(refs[0] == object("Door").ref());
    EXPECT_TRUE(object("Door").ref());
}

TEST_F(HandleTest, AReusedSlotDoesNotReviveAnOldHandle) {
    // The table hands a freed slot to the next object; the old handle's generation no longer matches.
    GameObject& a = object("Door");
    GameObject& b = object("Shelf");
    ObjectTable table;
    uint32_t first = table.add(&a);
    ObjectRef old(&table, first, table.generation(first));
    table.remove(first);
    uint32_t again = table.add(&b);
    ASSERT_EQ(again, first);
    ObjectRef fresh(&table, again, table.generation(again));
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(fresh.get(), &b);
    EXPECT_FALSE(old == fresh);

    // The same through the scene, over many objects made and removed.
    Scene& scene = *engine.scene();
    std::vector<ObjectRef> gone;
    for (int round = 0; round < 50; ++round) {
        GameObject& g = scene.create("Spark");
        for (const ObjectRef& r : gone) ASSERT_NE(r.get(), &g) << "round " << round;
        gone.push_back(g.ref());
        scene.destroy(g);
        frames(1);
    }
    for (const ObjectRef& r : gone) EXPECT_FALSE(r);
    ObjectRef live = scene.create("Spark").ref();
    EXPECT_TRUE(live);
    for (const ObjectRef& r : gone) EXPECT_FALSE(r == live);
}

TEST_F(HandleTest, AnEmptyHandleIsSafeToUse) {
    ObjectRef none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(none.operator->(), nullptr);
    ComponentRef<HandleHolder> noHolder;
    EXPECT_FALSE(noHolder);
    ObjectRef door = object("Door").ref();
    door.reset();
    EXPECT_FALSE(door);
    EXPECT_TRUE(none == door);
}

}  // namespace
}  // namespace hh::test
