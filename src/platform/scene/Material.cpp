/*
 * Reads a scene's material value into a Material and writes one back as JSON. Each reader returns
 * an empty string on success, or else a message saying what is wrong. readMaterial fills a local
 * copy and hands it over only once everything has parsed, so a failed read leaves the caller's
 * Material as it was. Writing a patterned material leaves out parameters still at their defaults,
 * which reading restores.
 */
#include "platform/scene/Material.h"

#include <cmath>

namespace hh {
namespace {

// Values quoted in a message stay short whatever the file holds.
std::string excerpt(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s.size() > 48 ? s.substr(0, 45) + "..." : s;
}
std::string jsonExcerpt(const Json& v) {
    // Indent -1 keeps the dump on one line. The replace handler substitutes U+FFFD for invalid
    // UTF-8, where the default strict handler would throw while an error is being reported.
    return excerpt(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Indexed by Pattern's value, so the order must follow the enum. An extra name fails to compile,
// but a missing one would leave a null pointer at the end.
constexpr const char* kNames[kPatternCount] = {
    "flat",   "planks", "wood",  "plaster", "wallpaper", "damask", "tiles", "brick", "concrete",
    "fabric", "metal",  "grass", "earth",   "gravel",    "water",  "skin",  "hair",  "scratches"};

std::string patternList() {
    std::string all;
    for (const char* n : kNames) all += (all.empty() ? "" : ", ") + std::string(n);
    return all;
}

std::string readPattern(const Json& v, Pattern& out) {
    if (!v.is_string()) return "expected a pattern name (" + patternList() + "), found " + jsonExcerpt(v);
    const std::string name = v.get<std::string>();
    for (int i = 0; i < kPatternCount; ++i)
        if (name == kNames[i]) {
            out = Pattern(i);
            return {};
        }
    return "unknown pattern \"" + excerpt(name) + "\" (one of " + patternList() + ")";
}

std::string readRange(const Json& v, float lo, float hi, float& out) {
    float x = 0;
    if (std::string err = detail::setValue(x, v); !err.empty()) return err;
    // Both bounds are allowed. NaN passes the two comparisons, so the finite test is what rejects
    // it.
    if (!std::isfinite(x) || x < lo || x > hi)
        return "expected " + jsonExcerpt(Json(lo)) + " to " + jsonExcerpt(Json(hi)) + ", found " +
               jsonExcerpt(v);
    out = x;
    return {};
}

}  // namespace

const char* patternName(Pattern p) {
    const int i = int(p);
    return i >= 0 && i < kPatternCount ? kNames[i] : "flat";
}

std::string readMaterial(const Json& value, Material& out) {
    Material m;
    if (value.is_string()) {
        if (std::string err = readPattern(value, m.pattern); !err.empty()) return err;
        out = m;
        return {};
    }
    if (!value.is_object())
        return "expected a pattern name or {\"pattern\": name, parameters}, found " + jsonExcerpt(value);
    // Checked before the loop, since the loop only sees keys that are present and would otherwise
    // leave the pattern silently flat.
    if (!value.contains("pattern")) return "a material needs a \"pattern\"";
    for (auto& [key, v] : value.items()) {
        std::string err;
        if (key == "pattern")
            err = readPattern(v, m.pattern);
        else if (key == "color2") {
            err = detail::setValue(m.color2, v);
            m.hasColor2 = true;
        } else if (key == "scale")
            err = readRange(v, 0.05f, 20.0f, m.scale);
        else if (key == "wear")
            err = readRange(v, 0.0f, 1.0f, m.wear);
        else if (key == "gloss")
            err = readRange(v, 0.0f, 1.0f, m.gloss);
        else if (key == "world")
            err = detail::setValue(m.world, v);
        else
            return "unknown material parameter \"" + excerpt(key) +
                   "\" (pattern, color2, scale, wear, gloss, world)";
        if (!err.empty()) return key + ": " + err;
    }
    out = m;
    return {};
}

Json materialJson(const Material& m) {
    if (!m.patterned()) return Json(patternName(m.pattern));
    Json j = Json::object();
    j["pattern"] = patternName(m.pattern);
    // Decided by the flag rather than by comparing colours, because black, the default value, is
    // also a valid second colour.
    if (m.hasColor2) j["color2"] = detail::toJson(m.color2);
    if (m.scale != 1.0f) j["scale"] = m.scale;
    if (m.wear != 0.0f) j["wear"] = m.wear;
    if (m.gloss != 0.0f) j["gloss"] = m.gloss;
    if (m.world) j["world"] = true;
    return j;
}

}  // namespace hh
