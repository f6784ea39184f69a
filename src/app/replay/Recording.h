// The recording of a session: what a replay needs to play it again exactly.
//
// A text file, one item a line, words separated by single spaces, strings in
// double quotes (\\, \", \n, \r, \t and \xHH inside):
//
//   hollowhouse-recording 1          the format and its version: line 1, always
//   game 0.1                         the game's version that recorded it
//   seed 12345                       the random generator's seed
//   mode 1                           the game mode set from the command line
//   language "English"               the device language the game was given
//   ads scripted|local               which advertising stand-in answered
//   assets "DIR"                     an asset folder searched first (one a line)
//   pack "FILE"                      or every asset from this archive
//   document save.txt "BYTES"|none   the data folder's documents at the start
//   body                             the header ends
//
// then, in the order they happened, what each frame took before it ran:
//
//   screen W H                       the screen's size in pixels
//   do LINE                          a scenario command that acts on the game
//   stick X Y                        the joystick held at a vector
//   sync                             the bodies brought up to date with the
//                                    transforms (a driver's query did it)
//   down|up T F X Y                  a finger (touch device, number) at pixels
//   move T F X Y DX DY               a finger moved
//   key NAME [repeat] | keyup NAME   a key by its place (W, Up, Escape, Back, ...)
//   drag DX DY                       the mouse moved with its right button held
//   quit | focus-lost | focus-gained | resize W H | safe-area L T R B
//   background | foreground | terminating | low-memory
//   f N [STEP]                       N frames of STEP seconds (the step of the
//                                    frames line before when none); the first
//                                    takes what came before it
//   hash S random=X game=X player=X antagonists=X objects=X scripts=X
//                                    the state at the end of the first frame
//                                    of second S, each part 8 hex digits
//   end N                            the run ended after N frames in all
//
// A step is written in the fewest digits that read back as the same float.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/replay/StateHash.h"
#include "platform/core/Math.h"
#include "platform/input/InputEvents.h"

namespace hh::replay {

inline constexpr char kMagic[] = "hollowhouse-recording";
inline constexpr int kFormatVersion = 1;
// Bumped whenever the simulation changes in a way old recordings cannot follow.
inline constexpr char kGameVersion[] = "0.1";
// What the recording keeps of the data folder.
inline constexpr std::string_view kDocuments[] = {"save.txt", "settings.json"};

struct Item {
    enum class Kind { Screen, Command, Stick, Sync, Event, Frames, Hash, End };
    Kind kind = Kind::Frames;
    int line = 0;             // in the file, for messages
    std::string command;      // Command
    Vec2 vector;              // Stick; Screen as width, height
    input::InputEvent event;  // Event
    std::uint64_t count = 0;  // Frames; End: frames in all
    float step = 0;           // Frames
    std::int64_t second = 0;  // Hash
    StateHash hash;           // Hash
};

struct Recording {
    std::string path;
    std::string gameVersion;
    std::uint64_t seed = 1;
    std::optional<int> mode;
    std::string language;
    bool localAds = false;
    std::vector<std::string> assets;
    std::string pack;
    // Each document the data folder held at the start, or none.
    std::vector<std::pair<std::string, std::optional<std::string>>> documents;
    std::vector<Item> items;
    bool ended = false;  // an end line closes it
    int lines = 0;
};

// Reads and checks a whole recording. False with `error` naming the file,
// the line and, within a line, the byte where it went wrong.
bool readRecording(const std::string& path, Recording& out, std::string& error);
bool parseRecording(std::string_view text, const std::string& path, Recording& out, std::string& error);

// The pieces the writer puts together.
std::string quotedText(std::string_view bytes);
std::string stepText(float step);
// The event's line; every kind of input event has one.
std::string eventLine(const input::InputEvent& event);
std::string hashLine(std::int64_t second, const StateHash& hash);

}  // namespace hh::replay
