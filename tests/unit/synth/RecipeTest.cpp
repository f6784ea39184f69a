/*
 * Feeds bad recipes to the parser and the file loader and checks that each is refused with a
 * RecipeError that says where the fault lies. The table-driven half parses JSON text in memory and
 * passes in a made-up file name, so nothing touches the disk. The RecipeFileTest half writes real
 * files into a temporary directory made anew for each test, because loadRecipe takes a path. In
 * both halves the caught error's file, field and message are compared with what was expected. The
 * last test goes through the renderer and looks at the finished clip.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "SynthTestUtil.h"
#include "platform/audio/synth/Recipe.h"

namespace hh::audio {
namespace {

// One row of the table below. An empty field means that the error concerns the whole document and
// not a member of it.
struct BrokenRecipe {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* json;
    const char* field;    // expected RecipeError::field()
    const char* problem;  // a phrase the message must contain
};

// Each row is well-formed JSON with one fault in it, so it is clear which field must be reported.
// Paths count from zero: a bad second filter in the second layer is layers[1].filter[1]. The 30000
// Hz cutoff is too high because clips have 48000 samples a second, which puts the limit at 24000
// Hz.
const BrokenRecipe kBroken[] = {
    {"UnknownLayerType", R"({"duration": 1, "layers": [{"type": "wobble"}]})", "layers[0].type",
     "unknown layer type 'wobble'"},
    {"NegativeDuration", R"({"duration": -0.5, "layers": [{"type": "noise"}]})", "duration", "must be in"},
    {"MissingDuration", R"({"layers": [{"type": "noise"}]})", "duration", "missing"},
    {"MissingFrequency", R"({"duration": 1, "layers": [{"type": "noise"}, {"type": "tone", "wave": "saw"}]})",
     "layers[1].frequency", "missing"},
    {"MisspeltTopField", R"({"duration": 1, "lop": true, "layers": [{"type": "noise"}]})", "lop",
     "unknown field"},
    {"MisspeltFilterField",
     R"({"duration": 1, "layers": [{"type": "noise", "filter": {"type": "lowpass", "cutof": 300}}]})",
     "layers[0].filter.cutof", "unknown field"},
    {"NoiseFieldOnTone",
     R"({"duration": 1, "layers": [{"type": "tone", "frequency": 200, "color": "pink"}]})", "layers[0].color",
     "unknown field"},
    {"OnePoleBandPass",
     R"({"duration": 1, "layers": [{"type": "noise", "filter": {"type": "bandpass", "poles": 1, "cutoff": 500}}]})",
     "layers[0].filter.poles", "2 poles"},
    {"CutoffAboveNyquist",
     R"({"duration": 1, "layers": [{"type": "noise"}, {"type": "noise", "filter": [
        {"type": "highpass", "cutoff": 100}, {"type": "lowpass", "cutoff": 30000}]}]})",
     "layers[1].filter[1].cutoff", "must be in"},
    {"EnvelopeGoingBack",
     R"({"duration": 1, "layers": [{"type": "noise", "envelope": {"points": [[0.5, 1], [0.2, 0]]}}]})",
     "layers[0].envelope.points[1]", "must not decrease"},
    {"SustainAboveOne",
     R"({"duration": 1, "layers": [{"type": "noise", "envelope": {"attack": 0.1, "sustain": 2}}]})",
     "layers[0].envelope.sustain", "must be in"},
    {"NoLayers", R"({"duration": 1, "layers": []})", "layers", "must not be empty"},
    {"LoopNotBool", R"({"duration": 1, "loop": "yes", "layers": [{"type": "noise"}]})", "loop",
     "true or false"},
    {"RepeatWithoutInterval", R"({"duration": 1, "layers": [{"type": "noise", "repeat": {"count": 3}}]})",
     "layers[0].repeat.interval", "missing"},
    {"UnknownNoiseColor", R"({"duration": 1, "layers": [{"type": "noise", "color": "purple"}]})",
     "layers[0].color", "unknown noise color 'purple'"},
    {"EchoThatNeverDies",
     R"({"duration": 1, "echo": {"delay": 0.1, "feedback": 1}, "layers": [{"type": "noise"}]})",
     "echo.feedback", "must be in"},
    {"CrossfadeWithoutLoop", R"({"duration": 1, "loopCrossfade": 0.1, "layers": [{"type": "noise"}]})",
     "loopCrossfade", "only a loop"},
    {"FractionalSeed", R"({"duration": 1, "seed": 1.5, "layers": [{"type": "noise"}]})", "seed", "integer"},
    {"NotAnObject", R"([1, 2, 3])", "", "must be an object"},
    {"LayerNotAnObject", R"({"duration": 1, "layers": [{"type": "noise"}, 5]})", "layers[1]",
     "must be an object"},
};

class BrokenRecipeTest : public testing::TestWithParam<BrokenRecipe> {};

TEST_P(BrokenRecipeTest, NamesTheFileAndTheField) {
    const BrokenRecipe& c = GetParam();
    const std::string file = "assets/sounds/Sound/broken.json";
    try {
        // The JSON library's own parse errors are not RecipeErrors and would escape the handler
        // below, so a typing slip in a row fails the test instead of passing for the expected
        // refusal.
        parseRecipe(nlohmann::json::parse(c.json), file);
        FAIL() << "accepted a broken recipe";
    } catch (const RecipeError& e) {
        EXPECT_EQ(e.file(), file);
        EXPECT_EQ(e.field(), c.field);
        std::string what = e.what();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(what.rfind(file + ": ", 0), 0u) << what;
        // With an empty field there is no path to look for, and the bare ": " would be found after
        // the file name anyway.
        if (*c.field) {
            EXPECT_NE(what.find(std::string(c.field) + ": "), std::string::npos) << what;
        }
        EXPECT_NE(what.find(c.problem), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Recipes, BrokenRecipeTest, testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

class RecipeFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string that outlives the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "hh-recipe-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // Set only once the directory exists. If the assertion above fails, TearDown still runs,
        // but with an empty path that names nothing to delete.
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path write(const std::string& name, const std::string& text) {
        std::filesystem::path p = dir_ / name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the caller gets the path. Writing to the same name again replaces the old
        // content.
        std::ofstream(p) << text;
        return p;
    }
    std::filesystem::path dir_;
};

TEST_F(RecipeFileTest, MalformedJsonNamesTheFile) {
    // The text stops inside the layers array. No document comes out of it, so there is no field to
    // blame and field() must be empty.
    auto p = write("cut.json", R"({"duration": 1, "layers": [)");
    try {
        loadRecipe(p);
        FAIL();
    } catch (const RecipeError& e) {
        EXPECT_EQ(e.file(), p.generic_string());
        EXPECT_EQ(e.field(), "");
        EXPECT_NE(std::string(e.what()).find("malformed JSON"), std::string::npos) << e.what();
    }
}

TEST_F(RecipeFileTest, MissingFileNamesTheFile) {
    auto p = dir_ / "absent.json";
    try {
        loadRecipe(p);
        FAIL();
    } catch (const RecipeError& e) {
        EXPECT_EQ(e.file(), p.generic_string());
        EXPECT_NE(std::string(e.what()).find("cannot open"), std::string::npos);
    }
}

// Files a loader meets in the wild: each is a RecipeError naming the file in
// one short line, never an exception of the JSON library or a stack overflow.
TEST_F(RecipeFileTest, HostileFilesAreRecipeErrors) {
    // The brackets balance, so depth is the only thing wrong with this value.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 1e999 and -1e400 do not fit a double, so reading the number already fails. 1e300 does fit a
    // double but not a float, whose limit is about 3.4e38, so those two rows must be caught by the
    // range check of the field itself.
    const struct {
        const char* what;
        std::string text;
        const char* phrase;
    } cases[] = {
        {"a duration beyond a double", R"({"duration": 1e999, "layers": [{"type": "noise"}]})",
         "out of range"},
        {"a gain beyond a double", R"({"duration": 1, "gain": -1e400, "layers": [{"type": "noise"}]})",
         "out of range"},
        {"an envelope point beyond a float",
         R"({"duration": 1, "layers": [{"type": "noise", "envelope": {"points": [[1e300, 1]]}}]})",
         "time must be 0 or more"},
        {"a semitone beyond a float",
         R"({"duration": 1, "layers": [{"type": "noise", "repeat": {"count": 2, "interval": 0.1, "semitones": [1e300]}}]})",
         "must be in [-48, 48]"},
        {"layers nested 100,000 deep", R"({"duration": 1, "layers": )" + deep + "}", "nested more than"},
        {"a megabyte field name",
         R"({"duration": 1, ")" + std::string(1 << 20, 'k') + R"(": 1, "layers": [{"type": "noise"}]})",
         "unknown field"},
    };
    for (const auto& c : cases) {
        auto p = write("hostile.json", c.text);
        try {
            loadRecipe(p);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const RecipeError& e) {
            const std::string message = e.what();
            // The message is cut to 300 characters because a loader that quoted the megabyte field
            // name would otherwise flood the log.
            EXPECT_EQ(message.rfind(p.generic_string(), 0), 0u) << c.what << ": " << message.substr(0, 300);
            EXPECT_NE(message.find(c.phrase), std::string::npos) << c.what << ": " << message.substr(0, 300);
            // The limit includes the path. A name of 1048576 characters can therefore not be
            // repeated whole in the message.
            EXPECT_LT(message.size(), 700u) << c.what;
            EXPECT_EQ(message.find('\n'), std::string::npos) << c.what;
        }
    }
}

TEST_F(RecipeFileTest, FieldErrorsInAFileCarryItsPath) {
    auto p = write("bad.json", R"({"duration": 1, "layers": [{"type": "tone"}]})");
    try {
        loadRecipe(p);
        FAIL();
    } catch (const RecipeError& e) {
        EXPECT_EQ(e.file(), p.generic_string());
        EXPECT_EQ(e.field(), "layers[0].frequency");
    }
}

TEST(RecipeLoop, FlagSurvivesIntoTheClip) {
    // The recipe sets no loopCrossfade, so the looping pass runs with the default one. Both passes
    // must give 0.5 s at 48000 Hz, which is 24000 samples.
    for (bool loop : {false, true}) {
        std::string text = std::string(R"({"duration": 0.5, "loop": )") + (loop ? "true" : "false") +
                           R"(, "layers": [{"type": "tone", "frequency": 100}]})";
        Clip c = test::renderJson(text);
        EXPECT_EQ(c.loop, loop);
        EXPECT_EQ(c.samples.size(), 24000u) << "a loop's crossfade overhang must not lengthen it";
    }
}

}  // namespace
}  // namespace hh::audio
