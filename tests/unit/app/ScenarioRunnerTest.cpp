// The scenario runner's contract with its files: what a run prints and the
// exit code it returns (0 all passed, 1 a FAIL line, 2 a malformed line or a
// file that runs nothing), on an engine with no scene loaded.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"

namespace hh {
namespace {

// What one run leaves behind: its exit code and all it wrote to standard output.
struct Outcome {
    int rc;
    std::string out;
};

// Each test gets a fresh engine, but the runs within one test share it. No scene is ever loaded,
// which is why the messages below find "(none)".
class ScenarioRunnerTest : public ::testing::Test {
  protected:
    // Output is captured from before the run until it is fetched, and the fetch also ends the
    // capture, so the two calls must stay paired around the run. "s.scn" is only the name put in
    // front of messages; no such file is opened.
    Outcome run(const std::string& text, ScenarioHooks hooks = {}) {
        ScenarioRunner runner(engine, std::move(hooks), 1.0f / 60.0f);
        testing::internal::CaptureStdout();
        int rc = runner.runText(text, "s.scn");
        return {rc, testing::internal::GetCapturedStdout()};
    }
    Outcome runFile(const std::string& path) {
        ScenarioRunner runner(engine, {}, 1.0f / 60.0f);
        testing::internal::CaptureStdout();
        int rc = runner.runFile(path);
        return {rc, testing::internal::GetCapturedStdout()};
    }
    Engine engine;
};

// A scenario that runs no command checks nothing; passing it would hide a
// wrong path or an emptied file.
TEST_F(ScenarioRunnerTest, AFileThatRunsNothingIsRefused) {
    for (const char* text : {"", "\n\n  \n", "# only a comment\n   # and another\n"}) {
        Outcome o = run(text);
        EXPECT_EQ(o.rc, 2) << '"' << text << '"';
        EXPECT_EQ(o.out, "s.scn: no commands to run\n") << '"' << text << '"';
    }
}

TEST_F(ScenarioRunnerTest, AFolderOrAMissingFileIsRefused) {
    std::string folder = (std::filesystem::temp_directory_path() / "hh-scenario-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    Outcome o = runFile(folder);
    // Deleted before the second run, so the path tried there lacks its folder as well as the file.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(o.rc, 2);
    EXPECT_EQ(o.out, folder + ": is a folder, not a scenario file\n");

    o = runFile(folder + "/none.scn");
    EXPECT_EQ(o.rc, 2);
    EXPECT_EQ(o.out, folder + "/none.scn: cannot be read\n");
}

TEST_F(ScenarioRunnerTest, FailedExpectationsAreCountedAndTheRunGoesOn) {
    Outcome o = run("expect-scene none\nframes 1\n\nexpect-scene other\n");
    EXPECT_EQ(o.rc, 1);
    EXPECT_EQ(o.out,
              "FAIL s.scn:1: expected scene none, found (none)\n"
              "FAIL s.scn:4: expected scene other, found (none)\n"
              "0 passed, 2 failed\n");
}

// A malformed line stops the run at once with its line number and why.
TEST_F(ScenarioRunnerTest, AMalformedLineStopsTheRunWithItsLineAndReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each row is one bad line and the reason printed after "malformed: ". The last four rows fail
    // for want of a feature and not for their form: run gets no hooks here, and "ad-reward grant"
    // does work in the next test, where its hook is set.
    const Case cases[] = {
        {"bogus 1", "unknown command bogus"},
        {"scene", "scene: wrong number of arguments"},
        {"scene a b", "scene: wrong number of arguments"},
        {"set Probe:Probe.Calls", "set FIELD VALUE"},
        {"expect", "expect FIELD VALUE"},
        {"expect X bare", "not a value: bare (strings need double quotes)"},
        {"expect X 1 2 3 4 5", "too many values"},
        {"expect X 1 y", "a vector is two to four numbers"},
        {"expect @Probe 1", "expected @Script.Field"},
        {"expect Obj:Probe 1", "expected OBJECT:Script.Field"},
        {"expect X \"open", "a string is not closed"},
        {"expect X \"a\\q\"", "unknown escape \\q"},
        {"wait -1", "wait: negative time"},
        {"wait soon", "wait: expected a number, found soon"},
        {"frames 1.5", "frames: a whole number"},
        {"expect-active Door maybe", "expect-active: expected true or false"},
        {"expect-text Sign plain", "expect-text OBJECT \"TEXT\""},
        {"expect-near Door 1 2 x 0.1", "expect-near: expected a number, found x"},
        {"teleport Door", "teleport: wrong number of arguments"},
        {"teleport Door 1 2", "teleport: wrong number of arguments"},
        {"teleport Door at", "teleport OBJECT at OTHER [DX DY DZ]"},
        {"teleport Door at Bed 1 2", "teleport OBJECT at OTHER [DX DY DZ]"},
        {"release now", "release: wrong number of arguments"},
        {"face Door", "face: not available yet in this build"},
        {"tap Door", "tap: not available yet in this build"},
        {"joystick 0 1", "joystick: not available yet in this build"},
        {"ad-reward grant", "ad-reward: not available yet in this build"},
    };
    for (const Case& c : cases) {
        Outcome o = run(std::string("frames 1\n# a comment\n") + c.line + "\nexpect-scene none\n");
        EXPECT_EQ(o.rc, 2) << c.line;
        EXPECT_EQ(o.out, std::string("s.scn:3: malformed: ") + c.reason + "\n") << c.line;
    }
}

TEST_F(ScenarioRunnerTest, AnAdvertOutcomeIsGrantOrDeny) {
    ScenarioHooks hooks;
    std::string outcomes;
    // The string is captured by reference, so the copy of the hooks passed to run still writes
    // here.
    hooks.adReward = [&](bool grant) { outcomes += grant ? "grant " : "deny "; };
    // The first two lines take effect before the third is found to be malformed: the text is not
    // checked as a whole before it runs.
    Outcome o = run("ad-reward grant\nad-reward deny\nad-reward maybe\n", hooks);
    EXPECT_EQ(o.rc, 2);
    EXPECT_EQ(o.out, "s.scn:3: malformed: ad-reward grant|deny\n");
    EXPECT_EQ(outcomes, "grant deny ");
}

}  // namespace
}  // namespace hh
