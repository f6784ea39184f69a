// Command-line options of the hollowhouse executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hh {

// A window's or an offscreen picture's size in pixels.
struct ScreenSize {
    int width = 1280;
    int height = 720;
};

// The screen's edges a cut-out takes, in pixels.
struct SafeMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Options {
    bool headless = false;
    std::string scene;                // --scene NAME (default: the game's first scene)
    int frames = -1;                  // --frames N: stop after N frames
    std::optional<uint64_t> seed;     // --seed N; the clock otherwise
    std::string dataDir;              // --data-dir DIR
    std::string deviceLanguage;       // --device-language NAME
    std::vector<std::string> assets;  // --assets DIR (searched before assets/)
    std::string pack;                 // --pack FILE: every asset from this archive
    std::string scenario;             // --scenario FILE
    std::string screenshot;           // --screenshot FILE
    std::string shots;                // --shots DIR: a scenario's screenshot commands write here
    ScreenSize size;                  // --size WxH: the window, or the offscreen picture
    SafeMargins safeArea;             // --safe-area L,T,R,B
    std::string autopilot;            // --autopilot car|boat|bridge
    int mode = -1;                    // --mode N
    float frameTime = 1.0f / 60.0f;   // --frame-time S (headless and screenshots)
    float monkey = 0;                 // --monkey S: random input for S seconds of game time
    bool profile = false;             // --profile
    bool memory = false;              // --memory
    bool verbose = false;             // --verbose
    bool report = false;              // --report
    std::string graphics;             // --graphics low|full: this run's, over the setting
    std::string record;               // --record FILE: the session, to replay
    std::string replay;               // --replay FILE
    bool checkReplay = false;         // --check-replay: with --record, replay it in this process after
};

// Parses argv; on a bad option returns false with `error` set, on --help
// false with `error` empty.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
// What the command line cannot tell by itself: a data folder it names (made
// when missing) is one the game can save in, so a run never falls back to
// the player's own folder or silently saves nothing. False with `error` set
// otherwise.
bool checkOptions(const Options& o, std::string& error);
// The synopsis of the options, and one line on each.
std::string usageText();
std::string optionsHelpText();

}  // namespace hh
