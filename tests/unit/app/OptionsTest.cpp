// The command line: every option lands in its field, and a value that does
// not fit is refused with a message naming the option.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace hh {
namespace {

// Builds the argument array the way main gets it: a program name first, then pointers into the
// strings. The list is taken by value, so the caller's row stays as it was and the pointers last
// for the whole call. Anything kept in o must be a copy, because the strings die on return. No
// null pointer closes the array; the count alone gives its end.
bool parse(std::vector<std::string> args, Options& o, std::string& error) {
    args.insert(args.begin(), "hollowhouse");
    // Filled only after the insert above, which moves the strings and would leave earlier pointers
    // stale.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(OptionsTest, EveryOptionLandsInItsField) {
    Options o;
    std::string error = "untouched";
    // Values sit at the edges where they can: the seed is the largest 64-bit unsigned number and
    // 0.001 is the shortest frame time accepted. --assets comes twice to show that it adds up
    // instead of replacing.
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
                       "--shots",
                       "pictures",
                       "--size",
                       "2400x1080",
                       "--autopilot",
                       "boat",
                       "--mode",
                       "2",
                       "--frame-time",
                       "0.001",
                       "--profile",
                       "--verbose",
                       "--report",
                       "--graphics",
                       "low"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "main");
    EXPECT_EQ(o.frames, 30);
    // A seed that was never set compares unequal to a number, so this also shows that it was
    // given. A detour through a signed integer or a double would lose the value 2^64 - 1.
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_EQ(o.dataDir, "saves");
    EXPECT_EQ(o.deviceLanguage, "German");
    EXPECT_EQ(o.assets, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(o.scenario, "s.scn");
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.shots, "pictures");
    EXPECT_EQ(o.size.width, 2400);
    EXPECT_EQ(o.size.height, 1080);
    EXPECT_EQ(o.autopilot, "boat");
    EXPECT_EQ(o.mode, 2);
    EXPECT_FLOAT_EQ(o.frameTime, 0.001f);
    EXPECT_TRUE(o.profile);
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.report);
    EXPECT_EQ(o.graphics, "low");
}

TEST(OptionsTest, NothingGivenLeavesTheDefaults) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.headless);
    // -1 stands for no --frames given. It cannot be typed, since "--frames -1" is refused, so the
    // two cases stay apart.
    EXPECT_EQ(o.frames, -1);
    // No seed is a state of its own, different from a seed of 0.
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_EQ(o.dataDir, "");
    EXPECT_FLOAT_EQ(o.frameTime, 1.0f / 60.0f);
    EXPECT_EQ(o.size.width, 1280);
    EXPECT_EQ(o.size.height, 720);
}

TEST(OptionsTest, ValuesThatDoNotFitAreRefused) {
    const char* kSize = "--size needs WIDTHxHEIGHT in pixels, 16 to 8192 each (1280x720)";
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Each row is a command line without the program name, and the message it must give is
    // compared whole. "nan" needs its row because it compares false with both bounds: a check that
    // only asks "below 0.001 or above 1" would let it through. The --size rows break the form
    // first (a missing half, a third part), then the range (0 and 99999 against 16 to 8192).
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
        {{"--shots", ""}, "--shots needs a value, not an empty one"},
        {{"--size", "1280"}, kSize},
        {{"--size", "1280x"}, kSize},
        {{"--size", "x720"}, kSize},
        {{"--size", "1280x720x3"}, kSize},
        {{"--size", "0x720"}, kSize},
        {{"--size", "-1280x720"}, kSize},
        {{"--size", "99999x720"}, kSize},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error)) << c.args[0];
        EXPECT_EQ(error, c.error) << c.args[0];
    }
}

// A data folder that cannot hold the saves is refused at the start, as a
// usage error, rather than leaving the run to save nothing.
TEST(OptionsTest, AnUnusableDataFolderIsRefused) {
    // mkdtemp writes the folder's final name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/hh-options-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "file") << "x";
    std::filesystem::create_directory(dir / "locked");
    // The owner may list and enter this folder but not create anything in it, so it exists, is a
    // folder, and still cannot take a save.
    std::filesystem::permissions(dir / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        std::filesystem::path folder;
        const char* reason;
    };
    // The second path has a plain file where a parent folder should be, so creating it must fail.
    std::vector<Case> cases = {{dir / "file", "not a folder"}, {dir / "file/saves", "cannot be created"}};
    if (::geteuid() != 0) cases.push_back({dir / "locked", "cannot be written in"});  // root writes anywhere
    for (const Case& c : cases) {
        Options o;
        o.dataDir = c.folder.string();
        std::string error;
        EXPECT_FALSE(checkOptions(o, error)) << c.folder;
        // Searching backwards from position 0 can match only at the very start, so this reads as
        // "the message begins with the option's name".
        EXPECT_EQ(error.rfind("--data-dir ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    Options good;
    good.dataDir = (dir / "new/saves").string();
    std::string error;
    // The check has a side effect: a missing folder is created, here together with its missing
    // parent "new".
    EXPECT_TRUE(checkOptions(good, error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new/saves"));
    Options none;
    EXPECT_TRUE(checkOptions(none, error)) << "no folder given: the platform's own";
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
}

// The field is set directly, without parsing, so the refusal tested here is that of checkOptions.
TEST(OptionsTest, GraphicsIsLowOrFull) {
    for (const char* good : {"low", "full"}) {
        Options o;
        o.graphics = good;
        std::string error;
        EXPECT_TRUE(checkOptions(o, error)) << good << ": " << error;
    }
    Options o;
    o.graphics = "ultra";
    std::string error;
    EXPECT_FALSE(checkOptions(o, error));
    EXPECT_EQ(error, "--graphics takes low or full, not ultra");
}

// Help returns false just as an error does; only the empty message tells the two apart. The
// message starts as "untouched" to show that it gets cleared, and "--bogus" after the help option
// shows that parsing stops there, as it would otherwise be reported as unknown.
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
