#include "app/Options.h"

#include <charconv>
#include <cstring>

namespace hh {

const char* usageText() {
    return "usage: hollowhouse [--headless] [--scene NAME] [--frames N] [--seed N] [--data-dir DIR]\n"
           "                   [--device-language NAME] [--assets DIR]... [--scenario FILE]\n"
           "                   [--screenshot FILE] [--autopilot car|boat|bridge] [--mode N]\n"
           "                   [--frame-time SECONDS] [--profile] [--verbose]\n";
}

template <class T>
static bool number(const char* s, T& out) {
    const char* end = s + std::strlen(s);
    auto r = std::from_chars(s, end, out);
    return r.ec == std::errc() && r.ptr == end;
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--headless") o.headless = true;
        else if (a == "--profile") o.profile = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--scene") { if (!value(v)) return false; o.scene = v; }
        else if (a == "--data-dir") { if (!value(v)) return false; o.dataDir = v; }
        else if (a == "--device-language") { if (!value(v)) return false; o.deviceLanguage = v; }
        else if (a == "--assets") { if (!value(v)) return false; o.assets.push_back(v); }
        else if (a == "--scenario") { if (!value(v)) return false; o.scenario = v; }
        else if (a == "--screenshot") { if (!value(v)) return false; o.screenshot = v; }
        else if (a == "--autopilot") { if (!value(v)) return false; o.autopilot = v; }
        else if (a == "--frames") {
            if (!value(v)) return false;
            if (!number(v, o.frames) || o.frames < 0) { error = "--frames needs a whole number"; return false; }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            uint64_t s;
            if (!number(v, s)) { error = "--seed needs a whole number"; return false; }
            o.seed = s;
        } else if (a == "--mode") {
            if (!value(v)) return false;
            if (!number(v, o.mode)) { error = "--mode needs a whole number"; return false; }
        } else if (a == "--frame-time") {
            if (!value(v)) return false;
            if (!number(v, o.frameTime) || !(o.frameTime > 0 && o.frameTime <= 1)) {
                error = "--frame-time needs seconds between 0 and 1";
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            error = "";
            return false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace hh
