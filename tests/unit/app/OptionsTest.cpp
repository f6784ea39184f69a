// The command line: every option lands in its field, and a value that does
// not fit is refused with a message naming the option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace hh {
namespace {

bool parse(std::vector<std::string> args, Options& o, std::string& error) {
    args.insert(args.begin(), "hollowhouse");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(OptionsTest, EveryOptionLandsInItsField) {
    Options o;
    std::string error = "untouched";
    ASSERT_TRUE(parse({"--headless",
                       "--scene",
                       "main",
                       "--frames",
                       "30",
                       "--seed",
                       "18446744073709551615",
                       "--data-dir",
                       "saves",
                       "--device-language",
                       "German",
                       "--assets",
                       "a",
                       "--assets",
                       "b",
                       "--scenario",
                       "s.scn",
                       "--screenshot",
                       "shot.png",
                       "--autopilot",
                       "boat",
                       "--mode",
                       "2",
                       "--frame-time",
                       "0.001",
                       "--profile",
                       "--verbose",
                       "--report"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "main");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_EQ(o.dataDir, "saves");
    EXPECT_EQ(o.deviceLanguage, "German");
    EXPECT_EQ(o.assets, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(o.scenario, "s.scn");
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.autopilot, "boat");
    EXPECT_EQ(o.mode, 2);
    EXPECT_FLOAT_EQ(o.frameTime, 0.001f);
    EXPECT_TRUE(o.profile);
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.report);
}

TEST(OptionsTest, NothingGivenLeavesTheDefaults) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, -1);
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_EQ(o.dataDir, "");
    EXPECT_FLOAT_EQ(o.frameTime, 1.0f / 60.0f);
}

TEST(OptionsTest, ValuesThatDoNotFitAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--scene"}, "--scene needs a value"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames", "2.5"}, "--frames needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--mode", "x"}, "--mode needs a whole number"},
        {{"--frame-time", "0"}, "--frame-time needs seconds between 0.001 and 1"},
        {{"--frame-time", "2"}, "--frame-time needs seconds between 0.001 and 1"},
        {{"--frame-time", "nan"}, "--frame-time needs seconds between 0.001 and 1"},
        // Frames this short make the game time of a wait or of a chapter cost
        // endless frames: the autopilot would never end.
        {{"--frame-time", "1e-45"}, "--frame-time needs seconds between 0.001 and 1"},
        {{"--frame-time", "0.0009"}, "--frame-time needs seconds between 0.001 and 1"},
        // An empty data folder would mean the player's own private folder.
        {{"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error)) << c.args[0];
        EXPECT_EQ(error, c.error) << c.args[0];
    }
}

TEST(OptionsTest, HelpStopsWithNoError) {
    for (const char* help : {"--help", "-h"}) {
        Options o;
        std::string error = "untouched";
        EXPECT_FALSE(parse({"--headless", help, "--bogus"}, o, error));
        EXPECT_EQ(error, "");
    }
}

}  // namespace
}  // namespace hh
