// A mesh's "material" as scene data writes it: a pattern's name or an object
// of a pattern and its parameters, the faults a wrong one names, and the
// value written back.
#include <gtest/gtest.h>

#include "platform/scene/Material.h"

namespace hh::test {
namespace {

// Drives readMaterial through JSON text and judges it by two results: the returned string, empty
// on success and otherwise the complaint, and the Material passed in to be filled. Accepted values
// go through materialJson and back; refused ones are matched against a table of expected messages.
TEST(Material, NamesAndParametersReadAndWriteBack) {
    Material m;
    ASSERT_EQ(readMaterial(Json::parse(R"("planks")"), m), "");
    EXPECT_EQ(m.pattern, Pattern::Planks);
    EXPECT_FALSE(m.hasColor2);
    EXPECT_EQ(m.scale, 1.0f);

    ASSERT_EQ(readMaterial(Json::parse(R"({"pattern": "wallpaper", "color2": "#ff0000", "scale": 0.5,
                                           "wear": 0.6, "gloss": 0.2, "world": true})"),
                           m),
              "");
    EXPECT_EQ(m.pattern, Pattern::Wallpaper);
    EXPECT_TRUE(m.hasColor2);
    EXPECT_FLOAT_EQ(m.color2.r, 1);
    EXPECT_FLOAT_EQ(m.scale, 0.5f);
    EXPECT_FLOAT_EQ(m.wear, 0.6f);
    EXPECT_FLOAT_EQ(m.gloss, 0.2f);
    EXPECT_TRUE(m.world);

    // A fresh Material, so a parameter missing from the written JSON would show as a default
    // instead of m's value.
    Material again;
    ASSERT_EQ(readMaterial(materialJson(m), again), "");
    EXPECT_EQ(again, m) << materialJson(m).dump();

    // every pattern's name reads as that pattern
    for (int i = 0; i < kPatternCount; ++i) {
        Material p;
        ASSERT_EQ(readMaterial(Json(patternName(Pattern(i))), p), "") << patternName(Pattern(i));
        // Two patterns sharing a name would fail here, since one name can read back as only one
        // index.
        EXPECT_EQ(int(p.pattern), i);
    }
}

TEST(Material, WrongValuesAreRefusedNamingWhatIsWrongAndChangeNothing) {
    struct Case {
        const char* json;
        // A fragment to be found anywhere in the message, so the wording around it may change.
        const char* says;
    } cases[] = {
        {R"("marble")", "unknown pattern \"marble\""},
        {R"(3)", "expected a pattern name or"},
        {R"({"scale": 2})", "needs a \"pattern\""},
        {R"({"pattern": 4})", "expected a pattern name"},
        {R"({"pattern": "brick", "shine": 1})", "unknown material parameter \"shine\""},
        {R"({"pattern": "brick", "scale": 0})", "scale: expected 0.05"},
        {R"({"pattern": "brick", "wear": 1.5})", "wear: expected 0"},
        {R"({"pattern": "brick", "gloss": "high"})", "gloss:"},
        {R"({"pattern": "brick", "color2": "#zz0000"})", "color2: expected a colour"},
        {R"({"pattern": "brick", "world": 1})", "world:"},
    };
    for (const Case& c : cases) {
        Material m;
        // No case names Tiles, so a brick case that stored its pattern before meeting the bad
        // parameter would be caught below.
        m.pattern = Pattern::Tiles;
        const std::string err = readMaterial(Json::parse(c.json), m);
        // A value wrongly accepted fails here too: the empty string contains none of the
        // fragments.
        EXPECT_NE(err.find(c.says), std::string::npos) << c.json << " gave: " << err;
        EXPECT_EQ(m.pattern, Pattern::Tiles) << c.json << ": a refused value leaves the field as it was";
    }
}

}  // namespace
}  // namespace hh::test
