/*
 * Reads the command line from one table: each row ties an option's name to the Options member it
 * fills, its help text and its limits. The type of the member pointer picks the parsing, so the
 * parser, the usage line and the help all follow from the same rows, and an option of an existing
 * kind needs just a member and a row. parseOptions() finds the row and store() converts the text;
 * checkOptions() is a separate step that the caller must run itself.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/services/DataFolder.h"
#include "platform/services/OperatingSystem.h"

namespace hh {

namespace {

// Where an option's value goes. Its type is the value's kind: a switch, a
// text, a text given once per value, a whole number, or seconds.
using Target = std::variant<bool Options::*, std::string Options::*, std::vector<std::string> Options::*,
                            int Options::*, std::optional<uint64_t> Options::*, float Options::*,
                            ScreenSize Options::*, SafeMargins Options::*>;

// As default bounds the infinities let every number through except NaN, which fails both
// comparisons.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// What a value must be besides its kind: a number within [min, max], a text
// not empty.
struct Limits {
    double min = -kNoLimit, max = kNoLimit;
    bool emptyRefused = false;
};

// A row with an empty `value` is handed "" by parseOptions() and takes no argument, so its target
// should be a bool, the one kind that does not read the text. `limits` comes last so that rows
// without any can leave it out.
struct Option {
    std::string_view name;
    std::string_view value;  // what the usage calls the value; empty for a switch
    Target to;
    std::string_view help;
    Limits limits = {};
};

constexpr Limits kCount{.min = 0};
// An empty data folder would be the player's own.
constexpr Limits kNotEmpty{.emptyRefused = true};
// Frames shorter than this make the game time of a scenario's waits and of
// an autopilot's chapter cost endless frames.
constexpr Limits kFrameTime{.min = 0.001, .max = 1};
// Up to about four months of game time.
constexpr Limits kMonkeyTime{.min = 0.001, .max = 1e7};

// The usage and the help print the rows in this order. Names must be unique, since the search in
// parseOptions() keeps the last match.
const Option kOptions[] = {
    {"--headless", "", &Options::headless, "no window and no sound card (tests and demos)"},
    {"--scene", "NAME", &Options::scene, "start in this scene instead of the game's first"},
    {"--frames", "N", &Options::frames, "stop after N frames (headless: 600 by default)", kCount},
    {"--seed", "N", &Options::seed, "the random seed (the clock's otherwise)"},
    {"--data-dir", "DIR", &Options::dataDir, "saves and settings (the platform's own folder otherwise)",
     kNotEmpty},
    {"--device-language", "NAME", &Options::deviceLanguage,
     "the language the device reports (the system's in a window)"},
    {"--assets", "DIR", &Options::assets, "also look for assets here, before assets/"},
    {"--pack", "FILE", &Options::pack, "read every asset from this archive (hollowhouse-pack makes one)",
     kNotEmpty},
    {"--scenario", "FILE", &Options::scenario, "run a scenario file headless"},
    {"--screenshot", "FILE", &Options::screenshot, "write frame N (--frames N) to this PNG file"},
    {"--shots", "DIR", &Options::shots,
     "with --scenario: run it in an offscreen window; its screenshot commands write PNGs here", kNotEmpty},
    {"--size", "WxH", &Options::size, "the window's size in pixels, or the offscreen picture's (1280x720)"},
    {"--safe-area", "L,T,R,B", &Options::safeArea,
     "pixels of the left, top, right and bottom edges a camera cut-out takes; the HUD keeps out"},
    {"--autopilot", "car|boat|bridge", &Options::autopilot, "with --headless: play the game to this escape"},
    {"--mode", "N", &Options::mode,
     "the game mode of a chapter started from here: 0 Ghost, 1 Classic, 2 Hard, 3 Easy"},
    {"--frame-time", "SECONDS", &Options::frameTime, "a frame's game time, headless or in screenshots",
     kFrameTime},
    {"--monkey", "SECONDS", &Options::monkey,
     "headless: random presses, taps, drags, keys, trips to the background and scene loads for this much "
     "game time (--seed repeats it)",
     kMonkeyTime},
    {"--profile", "", &Options::profile, "print the frame profiler's report at the end"},
    {"--memory", "", &Options::memory,
     "print the heap in use and the peak memory at 10% of the run and at its end"},
    {"--verbose", "", &Options::verbose, "the autopilot and the monkey trace what they do"},
    {"--report", "", &Options::report,
     "the autopilot ends with one line of counts: escape, catches, stuns..."},
    {"--graphics", "low|full", &Options::graphics,
     "this run's graphics over the \"Graphics\" setting: low draws no shadows and no screen effects"},
    {"--record", "FILE", &Options::record,
     "write the session to FILE: options, seed, saves, every frame's step and input, the state each second",
     kNotEmpty},
    {"--replay", "FILE", &Options::replay,
     "play a recording again (headless, or in a window to watch) and check its state each second", kNotEmpty},
    {"--check-replay", "", &Options::checkReplay,
     "with --record: when the run ends, replay the recording in this process and check it"},
};

// Gives "[--headless]" for a switch and "[--frames N]" for an option with a value; a list gets
// "..." after the bracket because it may be repeated.
std::string synopsis(const Option& o) {
    std::string s = "[" + std::string(o.name);
    if (!o.value.empty()) (s += ' ') += o.value;
    s += ']';
    if (std::holds_alternative<std::vector<std::string> Options::*>(o.to)) s += "...";
    return s;
}

// True only when the whole text is the number: "12x" stops at the x and fails, as do an empty
// text, a leading space or plus sign, and a value too large for T. A minus sign fails too when T
// is unsigned.
template <class T>
bool number(const char* s, T& out) {
    const char* end = s + std::strlen(s);
    auto r = std::from_chars(s, end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// %g keeps the limits short in messages: 0.001 stays as it is and ten million becomes 1e+07.
std::string shown(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

// Stores `v` where the option says; false with `error` set when the value
// does not fit.
bool store(const Option& opt, const char* v, Options& o, std::string& error) {
    const std::string name(opt.name);
    const Limits& limits = opt.limits;
    auto inRange = [&](double d) { return d >= limits.min && d <= limits.max; };
    // The lambda is compiled once per kind of member, and `if constexpr` drops the branches that
    // would not compile for it. Every refusal returns before the member is written, so a bad value
    // leaves the old one in place.
    return std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(o.*member)>;
            if constexpr (std::is_same_v<T, bool>) {
                // The text is ignored: a switch can be turned on from the command line but not
                // off.
                o.*member = true;
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (limits.emptyRefused && !*v) {
                    error = name + " needs a value, not an empty one";
                    return false;
                }
                o.*member = v;
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                (o.*member).push_back(v);
            } else if constexpr (std::is_same_v<T, ScreenSize>) {
                // Landscape sizes a phone or a monitor could have.
                const char* x = std::strchr(v, 'x');
                // Without an x the length is 0, which keeps this valid until the test below
                // refuses the value. That test must check x first, because x + 1 is read after it.
                // "1280x720" splits into "1280" and "720".
                std::string w(v, x ? x - v : 0);
                ScreenSize s;
                if (!x || !number(w.c_str(), s.width) || !number(x + 1, s.height) || s.width < 16 ||
                    s.height < 16 || s.width > 8192 || s.height > 8192) {
                    error = name + " needs WIDTHxHEIGHT in pixels, 16 to 8192 each (1280x720)";
                    return false;
                }
                o.*member = s;
            } else if constexpr (std::is_same_v<T, SafeMargins>) {
                SafeMargins m;
                // In the order the text gives them, so that one loop can fill all four.
                int* parts[] = {&m.left, &m.top, &m.right, &m.bottom};
                const char* p = v;
                bool ok = true;
                for (int i = 0; i < 4 && ok; ++i) {
                    // Searching for '\0' finds the end of the text, so the fourth part takes all
                    // that is left. A fifth value therefore fails: in "0,0,0,0,5" the last part is
                    // "0,5", which is no number. With too few commas the search returns null and
                    // ends the loop.
                    const char* end = std::strchr(p, i < 3 ? ',' : '\0');
                    std::string part(p, end ? end - p : 0);
                    ok = end && number(part.c_str(), *parts[i]) && *parts[i] >= 0 && *parts[i] <= 4096;
                    p = end ? end + 1 : p;
                }
                if (!ok) {
                    error = name + " needs LEFT,TOP,RIGHT,BOTTOM in pixels, 0 to 4096 each (0,0,0,0)";
                    return false;
                }
                o.*member = m;
            } else if constexpr (std::is_same_v<T, float>) {
                float f;
                // The order matters: when number() fails, f may be unset and must not reach
                // inRange(). The lower bound itself passes, since 0.001 read as a float widens to
                // slightly more than 0.001.
                if (!number(v, f) || !inRange(f)) {
                    error =
                        name + " needs seconds between " + shown(limits.min) + " and " + shown(limits.max);
                    return false;
                }
                o.*member = f;
            } else {
                // Whole numbers, plain or optional.
                using N = std::conditional_t<std::is_same_v<T, int>, int, uint64_t>;
                N n;
                // The conversion to double serves the comparison alone; a seed too large for a
                // double to hold exactly is still stored exactly.
                if (!number(v, n) || !inRange(static_cast<double>(n))) {
                    error = name + " needs a whole number";
                    return false;
                }
                o.*member = n;
            }
            return true;
        },
        opt.to);
}

}  // namespace

std::string usageText() {
    // Wrapped under the first option, as a terminal shows it.
    const std::string lead = "usage: hollowhouse ";
    constexpr size_t kWidth = 92;
    std::string out = lead, line;
    for (const Option& o : kOptions) {
        std::string s = synopsis(o);
        // The lead takes 19 columns, which leaves 73 for the options of a line. The test for an
        // empty line lets a synopsis wider than that stand alone instead of leaving a blank line
        // before it.
        if (!line.empty() && lead.size() + line.size() + 1 + s.size() > kWidth) {
            out += line + "\n" + std::string(lead.size(), ' ');
            line.clear();
        }
        line += (line.empty() ? "" : " ") + s;
    }
    // The loop writes a line out only when the next option does not fit, so the last one is still
    // waiting here.
    return out + line + "\n";
}

std::string optionsHelpText() {
    auto syntax = [](const Option& o) {
        return std::string(o.name) + (o.value.empty() ? "" : " ") + std::string(o.value);
    };
    // The widest syntax must be known before the first row is printed: it sets the column where
    // the help starts, two spaces past it, and keeps the padding below from going negative.
    size_t width = 0;
    for (const Option& o : kOptions) width = std::max(width, syntax(o).size());
    std::string out;
    for (const Option& o : kOptions) {
        std::string s = syntax(o);
        out += "  " + s + std::string(width + 2 - s.size(), ' ') + std::string(o.help) + "\n";
    }
    return out;
}

bool checkOptions(const Options& o, std::string& error) {
    // Empty means the option was not given, which is no error.
    if (!o.graphics.empty() && o.graphics != "low" && o.graphics != "full") {
        error = "--graphics takes low or full, not " + o.graphics;
        return false;
    }
    if (o.dataDir.empty()) return true;
    NullOperatingSystem none;  // an override needs nothing of the system
    // Called for its verdict and its error text; the folder it finds is dropped here.
    return resolveDataFolder(none, "", "", std::filesystem::path(o.dataDir), &error).has_value();
}

// Stores values as it goes, so on false the options before the bad one are already in `o`. A
// repeated option replaces its earlier value, except a list, which grows.
bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            // The empty error is how the caller tells a request for help from a mistake, as both
            // return false.
            error = "";
            return false;
        }
        const Option* opt = nullptr;
        for (const Option& row : kOptions)
            if (row.name == a) opt = &row;
        if (!opt) {
            error = "unknown option " + a;
            return false;
        }
        const char* v = "";
        if (!opt->value.empty()) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            // Whatever comes next is the value, even with a dash in front: "--frames -5" reaches
            // store(), which refuses it as below the minimum of 0.
            v = argv[++i];
        }
        if (!store(*opt, v, o, error)) return false;
    }
    return true;
}

}  // namespace hh
