// Scene and template loading: every broken file stops with one message that
// names the file, the object path and the field; a broken scene never
// replaces the one that is running.
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateCache.h"

namespace hh::test {
namespace {

// Scene and template texts, most of them broken on purpose, go through the loader, and the tests
// check either the message that comes back or the objects that were built. A probe script and a
// small component register fields of many kinds, so that a wrong value can be tried on each.
// Broken texts are handed straight to the parsing functions, which return null and fill in an
// error; the other tests load through the engine, where a failure must leave the running scene
// alone. The fixture first writes a set of shared templates, some sound and some faulty, which the
// scenes place by path.
class LoaderProbe : public Behaviour {
  public:
    int Count = 0;
    float Speed = 0;
    bool Flag = false;
    std::string Word;
    Vec2 Size;
    Vec3 Offset;
    Color Tint;
    ObjectRef Other;
    std::vector<ObjectRef> Others;
    std::string Clip;
    // The default is itself one of the registered words, so a probe whose scene leaves the field
    // out still holds a valid choice.
    std::string Mode = "idle";
};
HH_SCRIPT(LoaderProbe) {
    // The name given here is the key in the JSON and also the one shown in messages, as in
    // "LoaderProbe.Count". A key that is not registered, such as "Colour", is refused as an
    // unknown field.
    t.field("Count", &LoaderProbe::Count);
    t.field("Speed", &LoaderProbe::Speed);
    t.field("Flag", &LoaderProbe::Flag);
    t.field("Word", &LoaderProbe::Word);
    t.field("Size", &LoaderProbe::Size);
    t.field("Offset", &LoaderProbe::Offset);
    t.field("Tint", &LoaderProbe::Tint);
    // A scene gives a reference as an object's name or as a path from a root. A name that matches
    // nothing fails the load and does not leave the reference empty.
    t.field("Other", &LoaderProbe::Other);
    // One bad entry fails the whole list: with "Lamp" present and "Ghost" missing, the message
    // names "Ghost".
    t.field("Others", &LoaderProbe::Others);
    // The script holds a plain string, as it does for Word, but registering it as a resource makes
    // the loader check that the path exists. It is written without an extension: "Props/Good"
    // passes for Good.json.
    t.resource("Clip", &LoaderProbe::Clip);
    // The words listed here are also quoted in the message, as in "sleep" is not one of idle,
    // chase.
    t.choice("Mode", &LoaderProbe::Mode, {"idle", "chase"});
}

class LoaderPart : public Component {
  public:
    // The default differs from the size in the good scene, so that test can tell a value that was
    // read from one that was left alone.
    Vec3 size = Vec3::one();
};
// The quoted name is what an entry in "components" gives as its "type". Scripts are keyed by name
// under "scripts" instead, and listing either kind in the other's place is an error.
HH_COMPONENT(LoaderPart, "LoaderPart") {
    t.field("size", &LoaderPart::size);
}

class LoaderTest : public EngineTest {
  protected:
    LoaderTest() {
        // Knob points to its sibling by a path that starts at the template's own root, "Good/Lid".
        // Later tests place the template under other names and expect the reference to hold, so
        // the root's name matters here.
        assets.write("resources/Props/Good.json", R"({"name": "Good", "tag": "Prop", "children": [
            { "name": "Knob", "scripts": { "LoaderProbe": { "Count": 1, "Other": "Good/Lid" } } },
            { "name": "Lid" } ]})");
        // The child places the very template it belongs to, so expanding it without a check would
        // not end.
        assets.write("resources/Props/Loop.json",
                     R"({"name": "Loop", "children": [ { "name": "Again", "template": "Props/Loop" } ]})");
        // The fault sits on a child inside the template. A scene that places it must report both
        // its own object and the object within the template file.
        assets.write(
            "resources/Props/BadField.json",
            R"({"name": "Bad", "children": [ { "name": "Knob", "scripts": { "LoaderProbe": { "Colour": 1 } } } ]})");
        assets.write("resources/Props/Torn.json", "{\"name\": \"Torn\"\n \"tag\": \"x\"}");
        // The only object refers to itself by name, which tests a reference to the template's root
        // when a copy is called something else.
        assets.write("resources/Props/Latch.json",
                     R"({"name": "Latch", "scripts": {"LoaderProbe": {"Other": "Latch"}}})");
        // This makes "../scenes/real" lead from the resources to a file that exists. The cases
        // that use it are therefore refused for leaving the resources, not because nothing is
        // there.
        assets.write("scenes/real.json", R"({"objects": []})");
    }
    // Puts the given object texts into the list of a scene. A caller with several objects writes
    // the commas between them.
    static std::string wrap(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }
};

struct BrokenCase {
    const char* what;
    std::string text;
    std::vector<std::string> parts;  // each must appear in the message, the first at its start
};

TEST_F(LoaderTest, EachBrokenSceneGivesOneMessageNamingFileObjectAndField) {
    // The text stops where the probe's value belongs. Each case adds the value and then two
    // braces, which close "scripts" and the object; "3}}" thus gives a number where the fields
    // should be.
    const std::string door = R"({"name": "Door", "scripts": {"LoaderProbe": )";
    // Children a hundred and one levels deep: within what a file may nest,
    // beyond what a tree may.
    std::string well = R"({"name": "Well", "children": [)";
    // Each round opens an object and its list, and the next loop closes as many, so the text is
    // valid JSON. Every level of the tree costs two levels of JSON, 206 in all, which the reader
    // must accept for the tree's own limit of 100 to be what fails.
    for (int i = 0; i < 101; ++i) well += R"({"name": "n", "children": [)";
    for (int i = 0; i < 101; ++i) well += "]}";
    well += "]}";
    // Nesting that a recursive copy or print of the value would follow until
    // the stack ran out, and a value whose text is a megabyte long.
    const std::string deepPosition =
        R"({"name": "Lamp", "position": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The same guard is tried on a key that belongs to no object, and ten times as deep. The error
    // comes from reading the text, so it gives a line and no object path.
    const std::string deepSettings =
        R"({"objects": [], "settings": )" + std::string(1000000, '[') + std::string(1000000, ']') + "}";
    // The value is 1,048,576 letters where an integer belongs. The message quotes what it found,
    // so it has to cut the quote short.
    const std::string hugeWord = door + R"({"Count": ")" + std::string(1 << 20, 'x') + R"("}}})";
    // The start of a message tells which stage failed. Text that cannot be read gives file, line
    // and column: "hall.json:3:20" is the second of two commas. Text that can be read but is wrong
    // gives the file, the object's path and the field. Numbers show the border: 1e999 does not fit
    // a double and fails in reading, while 1e300 fits a double but not a float, so it fails later,
    // at LoaderProbe.Speed.
    const BrokenCase cases[] = {
        {"malformed JSON", "{\n  \"objects\": [\n    { \"name\": \"A\" ,, }\n  ]\n}", {"hall.json:3:20: "}},
        {"truncated JSON", "{\"objects\": [", {"hall.json:1:"}},
        {"empty file", "", {"hall.json:1:1: "}},
        {"not a scene", "[]", {"hall.json: objects: "}},
        {"objects not a list", R"({"objects": {}})", {"hall.json: objects: "}},
        {"unknown top-level key", R"({"objects": [], "lights": 3})", {"hall.json: lights: unknown key"}},
        {"settings not an object", R"({"objects": [], "settings": 3})", {"hall.json: settings: "}},
        {"object not an object", wrap("5"), {"hall.json: ", "JSON object"}},
        {"unknown object key",
         wrap(R"({"name": "House", "children": [{"name": "Lamp", "colour": "red"}]})"),
         {"hall.json: object \"House/Lamp\": colour: unknown key"}},
        {"missing name",
         wrap(R"({"name": "House", "children": [{"position": [0, 0, 0]}]})"),
         {"hall.json: object \"House\": name: ", "needs a name"}},
        {"name not a string", wrap(R"({"name": 5})"), {"hall.json: name: "}},
        {"active not a bool",
         wrap(R"({"name": "Lamp", "active": "yes"})"),
         {"hall.json: object \"Lamp\": active: expected true or false"}},
        {"two numbers for a position",
         wrap(R"({"name": "Lamp", "position": [1, 2]})"),
         {"hall.json: object \"Lamp\": position: expected three numbers"}},
        {"children not a list",
         wrap(R"({"name": "Lamp", "children": 3})"),
         {"hall.json: object \"Lamp\": children: expected a list"}},
        {"children nested too deep",
         wrap(well),
         {"hall.json: object \"Well/n/n/", ": children: nested more than 100 levels deep"}},
        {"a position nested 100,000 deep", wrap(deepPosition), {"hall.json:1:", "nested more than"}},
        {"settings nested 1,000,000 deep", deepSettings, {"hall.json:1:", "nested more than"}},
        {"a number beyond a double",
         wrap(R"({"name": "Lamp", "position": [1e999, 0, 0]})"),
         {"hall.json:1:", "out of range"}},
        {"a number beyond a double in a field",
         wrap(door + R"({"Speed": -1e400}}})"),
         {"hall.json:1:", "out of range"}},
        {"a number beyond a float",
         wrap(door + R"({"Speed": 1e300}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Speed: ", "out of range"}},
        {"a megabyte value quoted short",
         wrap(hugeWord),
         {"hall.json: object \"Door\": LoaderProbe.Count: expected an integer, found \"xxxx"}},
        {"unknown script",
         wrap(R"({"name": "Door", "scripts": {"Doorr": {}}})"),
         {"hall.json: object \"Door\": scripts: unknown script \"Doorr\""}},
        {"scripts not a map",
         wrap(R"({"name": "Door", "scripts": ["LoaderProbe"]})"),
         {"hall.json: object \"Door\": scripts: "}},
        {"script fields not an object",
         wrap(door + "3}}"),
         {"hall.json: object \"Door\": scripts.LoaderProbe: "}},
        {"unknown component",
         wrap(R"({"name": "Door", "components": [{"type": "Hologram"}]})"),
         {"hall.json: object \"Door\": components: unknown component \"Hologram\""}},
        {"component without a type",
         wrap(R"({"name": "Door", "components": [{"kind": "LoaderPart"}]})"),
         {"hall.json: object \"Door\": components: ", "\"type\""}},
        {"components not a list",
         wrap(R"({"name": "Door", "components": {"type": "LoaderPart"}})"),
         {"hall.json: object \"Door\": components: expected a list"}},
        {"a script listed as a component",
         wrap(R"({"name": "Door", "components": [{"type": "LoaderProbe"}]})"),
         {"hall.json: object \"Door\": components: ", "is a script"}},
        {"a component listed as a script",
         wrap(R"({"name": "Door", "scripts": {"LoaderPart": {}}})"),
         {"hall.json: object \"Door\": scripts: ", "is a component"}},
        {"unknown script field",
         wrap(door + R"({"Colour": 1}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Colour: unknown field"}},
        {"unknown component field",
         wrap(
             R"({"name": "Door", "children": [{"name": "Frame", "components": [{"type": "LoaderPart", "sise": 1}]}]})"),
         {"hall.json: object \"Door/Frame\": LoaderPart.sise: unknown field"}},
        {"string for an int",
         wrap(door + R"({"Count": "three"}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Count: expected an integer, found \"three\""}},
        {"fraction for an int",
         wrap(door + R"({"Count": 2.5}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Count: expected an integer"}},
        {"int out of range",
         wrap(door + R"({"Count": 9999999999}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Count: ", "out of range"}},
        {"string for a float",
         wrap(door + R"({"Speed": "fast"}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Speed: expected a number"}},
        {"number for a bool",
         wrap(door + R"({"Flag": 1}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Flag: expected true or false"}},
        {"number for a string",
         wrap(door + R"({"Word": 1}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Word: expected a string"}},
        {"two numbers for a vector",
         wrap(door + R"({"Offset": [1, 2]}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Offset: expected three numbers"}},
        {"three numbers for a pair",
         wrap(door + R"({"Size": [1, 2, 3]}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Size: expected two numbers"}},
        {"a bad colour",
         wrap(door + R"({"Tint": "#12345g"}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Tint: expected a colour"}},
        {"a word not in the choice",
         wrap(door + R"({"Mode": "sleep"}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Mode: \"sleep\" is not one of idle, chase"}},
        {"two numbers for a component vector",
         wrap(R"({"name": "Door", "components": [{"type": "LoaderPart", "size": [1, 2]}]})"),
         {"hall.json: object \"Door\": LoaderPart.size: expected three numbers"}},
        {"an unresolvable reference",
         wrap(door + R"({"Other": "Ghost"}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Other: no object named \"Ghost\""}},
        {"a reference by a path not from a root",
         wrap(R"({"name": "Root", "children": [{"name": "Arm"}]}, )" + door + R"({"Other": "Arm/Hand"}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Other: no object named \"Arm/Hand\""}},
        {"a list with an unresolvable reference",
         wrap(R"({"name": "Lamp"}, )" + door + R"({"Others": ["Lamp", "Ghost"]}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Others: no object named \"Ghost\""}},
        {"a number for a reference",
         wrap(door + R"({"Other": 5}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Other: expected an object name"}},
        {"overrides without a template",
         wrap(R"({"name": "Chest", "overrides": {}})"),
         {"hall.json: object \"Chest\": overrides: only an object placing a template has overrides"}},
        {"an override of an object the template lacks",
         wrap(R"({"name": "Chest", "template": "Props/Good", "overrides": {"Handle": {"active": false}}})"),
         {"hall.json: object \"Chest\": overrides.Handle: the template has no object at that path"}},
        {"an override of a name",
         wrap(R"({"name": "Chest", "template": "Props/Good", "overrides": {"Knob": {"name": "Pull"}}})"),
         {"hall.json: object \"Chest/Knob\": name: cannot be overridden"}},
        {"an override with a wrong type",
         wrap(
             R"({"name": "Chest", "template": "Props/Good", "overrides": {"Knob": {"scripts": {"LoaderProbe": {"Count": "two"}}}}})"),
         {"hall.json: object \"Chest/Knob\": LoaderProbe.Count: "}},
        {"a missing template",
         wrap(R"({"name": "Chest", "template": "Props/Nothing"})"),
         {"hall.json: object \"Chest\": template: no template \"Props/Nothing\""}},
        {"a template path out of the resources",
         wrap(R"({"name": "Chest", "template": "../scenes/real"})"),
         {"hall.json: object \"Chest\": template: no template \"../scenes/real\""}},
        {"an absolute template path",
         wrap(R"({"name": "Chest", "template": "/etc/passwd"})"),
         {"hall.json: object \"Chest\": template: no template \"/etc/passwd\""}},
        {"a template that is not a path",
         wrap(R"({"name": "Chest", "template": 5})"),
         {"hall.json: object \"Chest\": template: "}},
        {"a template that includes itself",
         wrap(R"({"name": "Trap", "template": "Props/Loop"})"),
         {"hall.json: object \"Trap\": template: ", "Loop.json: object \"Loop/Again\": template: ",
          "\"Props/Loop\" includes itself"}},
        {"a broken field inside a template",
         wrap(R"({"name": "Box", "template": "Props/BadField"})"),
         {"hall.json: object \"Box\": template: ",
          "BadField.json: object \"Bad/Knob\": LoaderProbe.Colour: unknown field"}},
        {"malformed JSON inside a template",
         wrap(R"({"name": "Rag", "template": "Props/Torn"})"),
         {"hall.json: object \"Rag\": template: ", "Torn.json:2:6: "}},
        {"a template overridden with a wrong type",
         wrap(R"({"name": "G", "template": "Props/Good", "scripts": {"LoaderProbe": {"Count": "x"}}})"),
         {"hall.json: object \"G\": LoaderProbe.Count: expected an integer"}},
        {"a template overridden with an unresolvable reference",
         wrap(R"({"name": "L", "template": "Props/Latch", "scripts": {"LoaderProbe": {"Other": "Ghost"}}})"),
         {"hall.json: object \"L\": LoaderProbe.Other: no object named \"Ghost\""}},
        {"a missing resource path",
         wrap(door + R"({"Clip": "Sound/none"}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Clip: no resource \"Sound/none\""}},
        {"a resource path out of the resources",
         wrap(door + R"({"Clip": "../scenes/real"}}})"),
         {"hall.json: object \"Door\": LoaderProbe.Clip: no resource \"../scenes/real\""}},
    };
    // One cache serves the whole table. Props/Good is placed by several cases, and what an earlier
    // case did with it must not change a later message.
    TemplateCache templates(engine);
    for (const BrokenCase& c : cases) {
        // Declared inside the loop, so a message left by the previous case cannot satisfy this
        // one.
        std::string error;
        // The text is passed in directly and no such file is written; the name is there to be
        // quoted in the message.
        auto desc = SceneLoader::parseSceneText(templates, c.text, "hall.json", error);
        EXPECT_EQ(desc, nullptr) << c.what;
        EXPECT_EQ(error.rfind(c.parts[0], 0), 0u) << c.what << ": " << error;
        // Only the first part is tied to the start. The rest may stand anywhere, which suits
        // faults inside a template, where a second file name appears further along.
        for (const std::string& part : c.parts)
            EXPECT_NE(error.find(part), std::string::npos)
                << c.what << ": \"" << part << "\" not in: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line: " << error;
        // The limit is aimed at the megabyte value, yet leaves room for the deep tree, whose path
        // alone takes roughly 200 characters. On failure just the first 300 characters are
        // printed, or the test's own output would carry the megabyte.
        EXPECT_LT(error.size(), 300u) << c.what << ": a short line: " << error.substr(0, 300);
    }
}

TEST_F(LoaderTest, EachBrokenTemplateGivesOneMessageNamingFileObjectAndField) {
    // A template's text is a single object with no "objects" list around it. Its references must
    // resolve among its own objects, since it can be placed in any scene, so "Player" is refused
    // here whatever a scene may hold.
    const BrokenCase cases[] = {
        {"malformed JSON", "{\"name\": \"Box\",\n  \"tag\": }", {"Props/Box.json:2:10: "}},
        {"not an object", "[1, 2]", {"Props/Box.json: ", "JSON object"}},
        {"missing name", R"({"tag": "Prop"})", {"Props/Box.json: name: ", "needs a name"}},
        {"unknown key",
         R"({"name": "Box", "children": [{"name": "Lid", "hinge": 1}]})",
         {"Props/Box.json: object \"Box/Lid\": hinge: unknown key"}},
        {"a reference out of the template",
         R"({"name": "Box", "scripts": {"LoaderProbe": {"Other": "Player"}}})",
         {"Props/Box.json: object \"Box\": LoaderProbe.Other: no object named \"Player\" inside the "
          "template"}},
        {"a missing resource",
         R"({"name": "Box", "scripts": {"LoaderProbe": {"Clip": "Sound/none"}}})",
         {"Props/Box.json: object \"Box\": LoaderProbe.Clip: no resource \"Sound/none\""}},
        {"a number beyond a double",
         R"({"name": "Box", "scale": 1e999})",
         {"Props/Box.json:1:", "out of range"}},
        {"nested 100,000 deep",
         R"({"name": "Box", "children": [{"name": "Lid", "rotation": )" + std::string(100000, '[') +
             std::string(100000, ']') + "}]}",
         {"Props/Box.json:1:", "nested more than"}},
    };
    TemplateCache templates(engine);
    for (const BrokenCase& c : cases) {
        std::string error;
        // A template goes through its own entry point, but must fail in the same way as a scene: a
        // null result and a message that starts with the name passed here.
        auto desc = SceneLoader::parseTemplateText(templates, c.text, "Props/Box.json", error);
        EXPECT_EQ(desc, nullptr) << c.what;
        EXPECT_EQ(error.rfind(c.parts[0], 0), 0u) << c.what << ": " << error;
        for (const std::string& part : c.parts)
            EXPECT_NE(error.find(part), std::string::npos)
                << c.what << ": \"" << part << "\" not in: " << error;
    }
}

TEST_F(LoaderTest, ABrokenSceneLeavesTheCurrentSceneInPlace) {
    Scene& hall = loadScene("hall", wrap(R"({"name": "Lamp", "scripts": {"LoaderProbe": {"Count": 3}}})"));
    // The handle would read as empty if the scene were unloaded, so it shows later that the lamp
    // itself survived and not just an object of the same name.
    ObjectRef lamp = object("Lamp").ref();
    auto* probe = lamp->getComponent<LoaderProbe>();
    // Lets the scene run first, so that the failed load meets live, created scripts.
    frames(2);
    // Broken late in the file, after good objects that could have been built already.
    std::string broken = wrap(R"({"name": "A"}, {"name": "B", "children": [{"name": "C"}]}, )"
                              R"({"name": "D", "scripts": {"LoaderProbe": {"Other": "Nowhere"}}})");
    std::filesystem::path file = assets.write("scenes/cellar.json", broken);

    std::string error = engine.loadSceneNow("cellar");
    // Through the engine the message starts with the path of the file on disk, unlike the bare
    // name passed to the parser in the tables above.
    EXPECT_EQ(error.rfind(file.string() + ": object \"D\": LoaderProbe.Other: ", 0), 0u) << error;
    // The text that is returned must also be the one entry logged; a second report of the same
    // failure would make the list longer.
    EXPECT_EQ(messages, std::vector<std::string>{error});  // logged once
    EXPECT_EQ(engine.scene(), &hall);
    EXPECT_EQ(hall.name(), "hall");
    // Only the lamp is counted, so none of the four objects from the broken file was added to the
    // running scene.
    EXPECT_EQ(hall.objectCount(), 1u);
    ASSERT_TRUE(lamp);
    // The probe must still be switched on: taking the old scene down before the new one was known
    // to be good would show here.
    EXPECT_TRUE(probe->isActiveAndEnabled());
    EXPECT_EQ(engine.scene()->findAny("A"), nullptr);

    // The same through a deferred load, and for names that are not plain scene names.
    engine.loadScene("cellar");
    // The deferred load is tried when this frame ends, and its failure has to leave the same scene
    // in place.
    frames(1);
    EXPECT_EQ(engine.scene(), &hall);
    // One name leads out of the scenes folder to a template that does exist, and one is an
    // absolute path. They get the same answer as a name that is simply missing, with the name
    // quoted as it was given.
    for (const char* name : {"nowhere", "../resources/Props/Good", "", "/etc/passwd"}) {
        std::string e = engine.loadSceneNow(name);
        EXPECT_EQ(e, std::string("no scene named \"") + name + "\"");
        EXPECT_EQ(engine.scene(), &hall);
    }
    EXPECT_TRUE(lamp);
    frames(1);
    EXPECT_TRUE(lamp);
}

TEST_F(LoaderTest, AGoodSceneSetsEveryFieldAndResolvesReferences) {
    loadScene("hall", wrap(R"(
      { "name": "House", "tag": "Home", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
        "children": [ { "name": "Hidden", "active": false, "children": [ { "name": "Lamp" } ] } ] },
      { "name": "Door", "components": [ { "type": "LoaderPart", "size": [1, 2, 0.1] } ],
        "scripts": { "LoaderProbe": { "Count": 4, "Speed": 1.5, "Flag": true, "Word": "oak", "Size": [3, 4],
                                       "Offset": [0, 1, 0], "Tint": "#ff8000", "Other": "House/Hidden/Lamp",
                                       "Others": ["Lamp", "Door", "Chest/Lid"], "Clip": "Props/Good", "Mode": "chase" } } },
      { "name": "Chest", "template": "Props/Good", "position": [5, 0, 0],
        "scripts": { "LoaderProbe": { "Speed": 2 } } }
    )"));
    EXPECT_TRUE(messages.empty());
    GameObject& house = object("House");
    EXPECT_EQ(house.tag(), "Home");
    // A single number for "scale" applies to all three axes.
    EXPECT_TRUE(near(house.transform().lossyScale(), {2, 2, 2}));
    // Hidden has no position of its own, so it lies exactly where its parent does. The parent's
    // rotation and scale have no offset to act on.
    EXPECT_TRUE(near(object("House/Hidden").transform().position(), {1, 2, 3}));
    EXPECT_FALSE(object("House/Hidden/Lamp").activeInHierarchy());

    auto& p = *object("Door").getComponent<LoaderProbe>();
    EXPECT_EQ(p.Count, 4);
    EXPECT_FLOAT_EQ(p.Speed, 1.5f);
    EXPECT_TRUE(p.Flag);
    EXPECT_EQ(p.Word, "oak");
    EXPECT_EQ(p.Size, (Vec2{3, 4}));
    EXPECT_EQ(p.Offset, (Vec3{0, 1, 0}));
    // The green part of #ff8000 is hexadecimal 80, which is 128 of 255, or about 0.502.
    EXPECT_NEAR(p.Tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p.Other.get(), &object("House/Hidden/Lamp"));  // references see hidden objects
    ASSERT_EQ(p.Others.size(), 3u);
    // Chest comes after Door in the file, and its Lid exists only through the template. References
    // can therefore be resolved only once the whole scene, templates included, is known.
    EXPECT_EQ(p.Others[2].get(), &object("Chest/Lid"));
    EXPECT_EQ(p.Clip, "Props/Good");
    EXPECT_EQ(p.Mode, "chase");
    EXPECT_TRUE(near(object("Door").getComponent<LoaderPart>()->size, {1, 2, 0.1f}));

    // The template's own values stay unless overridden; its references stay inside it.
    auto& knob = *object("Chest/Knob").getComponent<LoaderProbe>();
    EXPECT_EQ(knob.Count, 1);
    // The template says "Good/Lid" but its root is called Chest here, so the path is followed
    // within the copy and not by the root's name in the scene.
    EXPECT_EQ(knob.Other.get(), &object("Chest/Lid"));
    // The scene gives Chest no tag, so this one comes from the template's root, while the position
    // below comes from the scene.
    EXPECT_EQ(object("Chest").tag(), "Prop");
    EXPECT_TRUE(near(object("Chest").transform().position(), {5, 0, 0}));
}

TEST_F(LoaderTest, ReferencesInsideATemplateStayInsideEachCopyOfIt) {
    // Renamed, nested under another object, or placed twice: each copy's
    // references point into that copy, as when instantiated at run time.
    loadScene("hall", wrap(R"(
      { "name": "Good", "template": "Props/Good" },
      { "name": "Kitchen", "children": [ { "name": "Cupboard", "template": "Props/Good" } ] },
      { "name": "Latch", "template": "Props/Latch" },
      { "name": "Bolt", "template": "Props/Latch", "scripts": {"LoaderProbe": {"Count": 2}} },
      { "name": "Gate", "template": "Props/Latch", "scripts": {"LoaderProbe": {"Other": "Kitchen"}} }
    )"));
    // The streamed text is evaluated only when the check fails, and then there is a first message
    // to show.
    EXPECT_TRUE(messages.empty()) << messages.front();
    // A root named Good is in the scene too, with a Lid of its own. If "Good/Lid" were looked up
    // scene-wide, the cupboard's knob would get the other copy's lid.
    for (const char* copy : {"Good", "Kitchen/Cupboard"}) {
        GameObject& knob = object(std::string(copy) + "/Knob");
        EXPECT_EQ(knob.getComponent<LoaderProbe>()->Other.get(), &object(std::string(copy) + "/Lid")) << copy;
    }
    // Bolt overrides nothing but Count, so its reference is still the template's "Latch". It must
    // mean Bolt itself, although another root in the scene bears that very name.
    for (const char* copy : {"Latch", "Bolt"})
        EXPECT_EQ(object(copy).getComponent<LoaderProbe>()->Other.get(), &object(copy)) << copy;
    // Gate's reference is written in the scene and not in the template, so it is looked up in the
    // scene and may point outside the copy.
    EXPECT_EQ(object("Gate").getComponent<LoaderProbe>()->Other.get(), &object("Kitchen"));

    GameObject* spawned = engine.scene()->instantiate("Props/Good");
    ASSERT_NE(spawned, nullptr);
    // The copy is renamed after it was built, and both searches below start from it, so the Good
    // already in the scene cannot be taken for it.
    spawned->setName("Pantry");
    EXPECT_EQ(spawned->transform().find("Knob")->gameObject().getComponent<LoaderProbe>()->Other.get(),
              &spawned->transform().find("Lid")->gameObject());
}

TEST_F(LoaderTest, OverridesReachObjectsInsideAPlacedTemplateAndOnlyThatCopy) {
    // The key "Knob" is a path below the placed object and leaves out that object's own name.
    // Fields the override does not mention, such as the probe's reference, keep the template's
    // value.
    loadScene("hall", wrap(R"(
      { "name": "Good", "template": "Props/Good" },
      { "name": "Odd", "template": "Props/Good",
        "overrides": { "Knob": { "active": false, "position": [0, 2, 0], "scripts": {"LoaderProbe": {"Count": 7}} } } }
    )"));
    EXPECT_TRUE(messages.empty()) << messages.front();
    GameObject& odd = object("Odd/Knob");
    EXPECT_FALSE(odd.activeSelf());
    // The override gives a position relative to the parent, so the local one is compared.
    EXPECT_FLOAT_EQ(odd.transform().localPosition().y, 2.0f);
    EXPECT_EQ(odd.getComponent<LoaderProbe>()->Count, 7);
    // The override's reference still resolves inside its own copy.
    EXPECT_EQ(odd.getComponent<LoaderProbe>()->Other.get(), &object("Odd/Lid"));
    // Both copies come from the same template, so an override written into the shared description,
    // and not into the copy, could show up here as a hidden knob or a count of 7.
    GameObject& good = object("Good/Knob");
    EXPECT_TRUE(good.activeSelf());
    EXPECT_NE(good.getComponent<LoaderProbe>()->Count, 7);
}

}  // namespace
}  // namespace hh::test
