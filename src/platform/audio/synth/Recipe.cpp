/*
 * Turns the JSON text of a sound recipe into a checked SoundRecipe, and evaluates the envelopes
 * such a recipe holds. loadRecipe reads a file and passes its text to parseRecipeText, which
 * parses the JSON and calls parseRecipe; that fills the recipe and descends through readLayer into
 * the smaller read functions. Each JSON object is wrapped in a Reader, which carries the path to
 * it, so a failed check can name the exact field. The first failure throws RecipeError and no
 * partial recipe is returned. The clip's duration is read before the echoes and layers, because it
 * limits their fields.
 */
#include "platform/audio/synth/Recipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/synth/Clip.h"
#include "platform/json/JsonParse.h"

namespace hh::audio {

using nlohmann::json;

namespace {

// RecipeError calls this while its base is being built, which comes before its members, so the
// file and field names are read before they are moved away.
std::string describe(const std::string& file, const std::string& field, const std::string& problem) {
    // An empty field means the problem is with the document as a whole, giving "a.json: cannot
    // open the recipe file". With a field it becomes "a.json: layers[0].gain: must be a number".
    return field.empty() ? file + ": " + problem : file + ": " + field + ": " + problem;
}

// Half the sample rate is the highest frequency that samples can represent; a tone above it would
// fold back to a lower one. The frequency and cutoff fields use it as an excluded upper bound.
constexpr float kNyquist = kSampleRate * 0.5f;
constexpr float kMaxDuration = 60.0f;  // longer clips belong in streamed music, not in a recipe

// One JSON object being read, with the path that errors report.
class Reader {
  public:
    // Keeps references to the JSON value and the source name, so both must outlive the Reader.
    // Only the path is its own copy.
    Reader(const json& j, const std::string& source, std::string path)
        : j_(j), source_(source), path_(std::move(path)) {
        // The other methods look members up by key, which works only on an object. Checking here
        // means a layer written as a number fails with its path instead of with a library
        // exception later.
        if (!j_.is_object()) fail("", "must be an object");
    }

    // Does not return, which is why callers go on to use the value without a return or else after
    // it. The key may also be a made-up sub-path such as "points[2]", for elements that have no
    // Reader of their own.
    [[noreturn]] void fail(std::string_view key, const std::string& problem) const {
        throw RecipeError(source_, fieldPath(key), problem);
    }

    // Joins with a dot and leaves out empty parts: path "layers[0]" and key "gain" give
    // "layers[0].gain", the root with "gain" gives "gain", and an empty key names the object
    // itself.
    std::string fieldPath(std::string_view key) const {
        if (key.empty()) return path_;
        if (path_.empty()) return std::string(key);
        return path_ + "." + std::string(key);
    }

    // A misspelt field would otherwise be silently ignored.
    void allowOnly(std::initializer_list<std::string_view> keys) const {
        // The read functions call this with the full list of fields they understand, so a field
        // added to one of them must be added to its list too, or recipes using it are refused.
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) fail(it.key(), "unknown field");
        }
    }

    bool has(std::string_view key) const { return j_.contains(key); }
    // Throws the JSON library's own exception when the key is absent, so callers test has() first.
    // The reference points into the document and lives only as long as it does.
    const json& at(std::string_view key) const { return j_.at(key); }

    // The range includes both ends unless loOpen or hiOpen excludes one. An absent field gives the
    // fallback, returned without a range check; passing nullopt as the fallback makes the field
    // required.
    float number(std::string_view key, std::optional<float> fallback, float lo, float hi, bool loOpen = false,
                 bool hiOpen = false) const {
        if (!has(key)) {
            if (!fallback) fail(key, "missing");
            return *fallback;
        }
        const json& v = at(key);
        if (!v.is_number()) fail(key, "must be a number");
        double d = v.get<double>();
        // NaN compares false with both bounds, so without this test it would pass the range check
        // below.
        if (!std::isfinite(d)) fail(key, "must be finite");
        // Compared as a double before narrowing, so a value such as 1e300 is refused here and
        // never reaches the cast to float, which could not hold it.
        bool below = loOpen ? d <= lo : d < lo;
        bool above = hiOpen ? d >= hi : d > hi;
        if (below || above) {
            // Brackets show which ends are allowed: a clip duration of 0 reports "must be in (0,
            // 60], got 0".
            std::ostringstream range;
            range << "must be in " << (loOpen ? "(" : "[") << lo << ", " << hi << (hiOpen ? ")" : "]")
                  << ", got " << d;
            fail(key, range.str());
        }
        return static_cast<float>(d);
    }

    std::optional<float> optionalNumber(std::string_view key, float lo, float hi, bool loOpen = false,
                                        bool hiOpen = false) const {
        if (!has(key)) return std::nullopt;
        // The 0 is never returned, since the field is known to be present; it only fills the
        // fallback parameter.
        return number(key, 0.0f, lo, hi, loOpen, hiOpen);
    }

    // Keeps "no seed given" apart from seed 0, which is valid. The clip's seed then defaults to 1,
    // while a noise layer's stays unset.
    std::optional<std::uint32_t> optionalSeed(std::string_view key) const {
        if (!has(key)) return std::nullopt;
        const json& v = at(key);
        if (!v.is_number_integer()) fail(key, "must be an integer");
        long long s = v.get<long long>();
        if (s < 0 || s > std::numeric_limits<std::uint32_t>::max()) fail(key, "must be in [0, 4294967295]");
        return static_cast<std::uint32_t>(s);
    }

    int integer(std::string_view key, int fallback, int lo, int hi) const {
        if (!has(key)) return fallback;
        const json& v = at(key);
        // The JSON type decides, not the value: 2 is accepted, but 2.0 is stored as a
        // floating-point number and refused.
        if (!v.is_number_integer()) fail(key, "must be an integer");
        long long n = v.get<long long>();
        if (n < lo || n > hi) {
            fail(key, "must be in [" + std::to_string(lo) + ", " + std::to_string(hi) + "], got " +
                          std::to_string(n));
        }
        return static_cast<int>(n);
    }

    bool boolean(std::string_view key, bool fallback) const {
        if (!has(key)) return fallback;
        if (!at(key).is_boolean()) fail(key, "must be true or false");
        return at(key).get<bool>();
    }

    // One of `names`; returns its index.
    template <size_t N>
    int choice(std::string_view key, const char* const (&names)[N], std::optional<int> fallback,
               const char* what) const {
        // The fallback is an index into the names, not a word: 1 for "sweep" means "exponential".
        // Matching is exact, including case.
        if (!has(key)) {
            if (!fallback) fail(key, "missing");
            return *fallback;
        }
        const json& v = at(key);
        if (!v.is_string()) fail(key, "must be a string");
        std::string s = v.get<std::string>();
        for (size_t i = 0; i < N; ++i) {
            if (s == names[i]) return static_cast<int>(i);
        }
        // Reached only when no name matched, so the message can list them all: "unknown wave 'sin'
        // (expected sine, square, saw, triangle)".
        std::string options;
        for (size_t i = 0; i < N; ++i) options += (i ? ", " : "") + std::string(names[i]);
        fail(key, std::string("unknown ") + what + " '" + s + "' (expected " + options + ")");
    }

    // The new Reader refers to the value inside the document, not to this Reader, so it stays
    // valid after this one is gone.
    Reader child(std::string_view key) const { return Reader(at(key), source_, fieldPath(key)); }
    Reader element(std::string_view key, size_t i) const {
        // Puts the index in the path, so a filter inside the third layer is reported as
        // "layers[2].filter".
        return Reader(at(key)[i], source_, fieldPath(key) + "[" + std::to_string(i) + "]");
    }

    // Checks the container only; callers check the elements, by hand or through element(). The key
    // must be present.
    const json& array(std::string_view key, bool nonEmpty) const {
        const json& v = at(key);
        if (!v.is_array()) fail(key, "must be an array");
        if (nonEmpty && v.empty()) fail(key, "must not be empty");
        return v;
    }

    const std::string& source() const { return source_; }

  private:
    const json& j_;
    const std::string& source_;
    std::string path_;
};

// The index of a word in these tables is cast straight to the matching enum, so their order must
// follow the order of the enumerators. Inserting or reordering a word on one side only would
// silently select the wrong kind.
const char* const kLayerTypes[] = {"noise", "tone"};
const char* const kNoiseColors[] = {"white", "pink", "brown"};
const char* const kWaves[] = {"sine", "square", "saw", "triangle"};
const char* const kSweeps[] = {"linear", "exponential"};
const char* const kFilterTypes[] = {"lowpass", "highpass", "bandpass"};

Echo readEcho(const Reader& r, float clipDuration) {
    r.allowOnly({"delay", "feedback", "mix"});
    Echo e;
    // The delay has no default, and may not exceed the clip's length, for a layer's echo as well
    // as the clip's own.
    e.delay = r.number("delay", std::nullopt, 0.001f, clipDuration);
    // A feedback of exactly 1 is refused, though a mix of 1 is accepted.
    e.feedback = r.number("feedback", 0.0f, 0.0f, 1.0f, false, true);
    e.mix = r.number("mix", 0.3f, 0.0f, 1.0f);
    return e;
}

Envelope readEnvelope(const Reader& r) {
    Envelope env;
    // The presence of "points" selects the form. The two forms cannot be mixed: "attack" beside
    // "points" is refused as an unknown field.
    if (r.has("points")) {
        r.allowOnly({"points"});
        env.kind = Envelope::Kind::Points;
        const json& pts = r.array("points", true);
        for (size_t i = 0; i < pts.size(); ++i) {
            std::string where = "points[" + std::to_string(i) + "]";
            const json& p = pts[i];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                r.fail(where, "must be [seconds, level]");
            }
            // Checked as doubles: one beyond the float range has no float.
            const double time = p[0].get<double>(), level = p[1].get<double>();
            if (!std::isfinite(time) || time < 0 || time > std::numeric_limits<float>::max())
                r.fail(where, "time must be 0 or more");
            if (!std::isfinite(level) || level < 0 || level > 4) r.fail(where, "level must be in [0, 4]");
            Envelope::Point pt{static_cast<float>(time), static_cast<float>(level)};
            // Equal times are allowed and make a sudden step: [0.1, 1] followed by [0.1, 0.5]
            // drops at 0.1 s. Envelope::at relies on the points being in time order.
            if (!env.points.empty() && pt.time < env.points.back().time) {
                r.fail(where, "times must not decrease");
            }
            env.points.push_back(pt);
        }
        return env;
    }
    r.allowOnly({"attack", "decay", "sustain", "release"});
    env.kind = Envelope::Kind::Adsr;
    env.attack = r.number("attack", 0.0f, 0.0f, kMaxDuration);
    env.decay = r.number("decay", 0.0f, 0.0f, kMaxDuration);
    env.sustain = r.number("sustain", 1.0f, 0.0f, 1.0f);
    env.release = r.number("release", 0.0f, 0.0f, kMaxDuration);
    return env;
}

Filter readFilter(const Reader& r) {
    r.allowOnly({"type", "poles", "cutoff", "cutoffEnd", "q"});
    Filter f;
    f.type = static_cast<FilterType>(r.choice("type", kFilterTypes, std::nullopt, "filter type"));
    f.poles = r.integer("poles", 2, 1, 2);
    // Poles default to 2, so this catches only a band-pass that asks for 1.
    if (f.type == FilterType::BandPass && f.poles != 2) r.fail("poles", "a band-pass filter needs 2 poles");
    f.cutoff = r.number("cutoff", std::nullopt, 1.0f, kNyquist, false, true);
    // Falls back to the cutoff just read, so it must come after it; a filter without "cutoffEnd"
    // keeps the same value at both ends. The formant and tone frequencies use the same pattern.
    f.cutoffEnd = r.number("cutoffEnd", f.cutoff, 1.0f, kNyquist, false, true);
    f.q = r.number("q", 0.707f, 0.1f, 50.0f);
    return f;
}

Formant readFormant(const Reader& r) {
    r.allowOnly({"frequency", "frequencyEnd", "q", "gain"});
    Formant f;
    f.frequency = r.number("frequency", std::nullopt, 20.0f, kNyquist, false, true);
    f.frequencyEnd = r.number("frequencyEnd", f.frequency, 20.0f, kNyquist, false, true);
    f.q = r.number("q", 5.0f, 0.1f, 50.0f);
    f.gain = r.number("gain", 1.0f, 0.0f, 16.0f);
    return f;
}

Repeat readRepeat(const Reader& r) {
    r.allowOnly({"count", "interval", "gainStep", "pitchStep", "semitones", "jitter"});
    Repeat rep;
    rep.count = r.integer("count", 1, 1, 256);
    // A single play needs no interval, so it may be left out when count is 1. If given anyway it
    // is still checked, and must be above 0.
    if (rep.count > 1 || r.has("interval")) {
        rep.interval = r.number("interval", std::nullopt, 0.0f, kMaxDuration, true);
    }
    rep.gainStep = r.number("gainStep", 1.0f, 0.0f, 4.0f);
    rep.pitchStep = r.number("pitchStep", 1.0f, 0.1f, 10.0f);
    rep.jitter = r.number("jitter", 0.0f, 0.0f, 10.0f);
    if (r.has("semitones")) {
        const json& st = r.array("semitones", true);
        // The list's length is not tied to count, so the two may differ.
        for (size_t i = 0; i < st.size(); ++i) {
            std::string where = "semitones[" + std::to_string(i) + "]";
            if (!st[i].is_number()) r.fail(where, "must be a number");
            const double v = st[i].get<double>();
            if (!std::isfinite(v) || std::fabs(v) > 48) r.fail(where, "must be in [-48, 48]");
            rep.semitones.push_back(static_cast<float>(v));
        }
    }
    return rep;
}

Layer readLayer(const Reader& r, float clipDuration) {
    Layer l;
    // Read before allowOnly because the accepted fields depend on it: "color" is valid for noise
    // and unknown for a tone, and "wave" the other way round.
    l.kind = static_cast<LayerKind>(r.choice("type", kLayerTypes, std::nullopt, "layer type"));
    if (l.kind == LayerKind::Noise) {
        r.allowOnly({"type", "color", "seed", "start", "duration", "gain", "drive", "envelope", "filter",
                     "formants", "tremolo", "echo", "repeat"});
        l.color = static_cast<NoiseColor>(r.choice("color", kNoiseColors, 0, "noise color"));
        l.seed = r.optionalSeed("seed");
    } else {
        r.allowOnly({"type", "wave", "frequency", "frequencyEnd", "sweep", "duty", "vibrato", "start",
                     "duration", "gain", "drive", "envelope", "filter", "formants", "tremolo", "echo",
                     "repeat"});
        l.wave = static_cast<Waveform>(r.choice("wave", kWaves, 0, "wave"));
        l.frequency = r.number("frequency", std::nullopt, 0.01f, kNyquist, false, true);
        l.frequencyEnd = r.number("frequencyEnd", l.frequency, 0.01f, kNyquist, false, true);
        l.sweep = static_cast<Sweep>(r.choice("sweep", kSweeps, 1, "sweep"));
        l.duty = r.number("duty", 0.5f, 0.01f, 0.99f);
        if (r.has("vibrato")) {
            Reader v = r.child("vibrato");
            v.allowOnly({"rate", "depth"});
            l.vibrato.rate = v.number("rate", std::nullopt, 0.0f, 1000.0f);
            l.vibrato.depth = v.number("depth", std::nullopt, 0.0f, 24.0f);
        }
    }
    // A layer must start before the clip ends: in a 2 s clip, 1.5 is accepted and 2 is refused.
    l.start = r.number("start", 0.0f, 0.0f, clipDuration, false, true);
    // Left unset when absent, so later code can tell that from a stated length. The limit is the
    // general maximum, not this clip's duration.
    l.duration = r.optionalNumber("duration", 0.0f, kMaxDuration, true);
    l.gain = r.number("gain", 1.0f, 0.0f, 16.0f);
    l.drive = r.number("drive", 0.0f, 0.0f, 100.0f);
    if (r.has("envelope")) l.envelope = readEnvelope(r.child("envelope"));
    if (r.has("filter")) {
        // Accepts one filter object or a list of them, and keeps a list in its written order.
        // Errors follow the form used: "filter.cutoff" or "filter[1].cutoff".
        if (r.at("filter").is_array()) {
            const json& fs = r.array("filter", true);
            for (size_t i = 0; i < fs.size(); ++i) l.filters.push_back(readFilter(r.element("filter", i)));
        } else {
            l.filters.push_back(readFilter(r.child("filter")));
        }
    }
    if (r.has("formants")) {
        const json& fs = r.array("formants", true);
        for (size_t i = 0; i < fs.size(); ++i) l.formants.push_back(readFormant(r.element("formants", i)));
    }
    if (r.has("tremolo")) {
        Reader t = r.child("tremolo");
        t.allowOnly({"rate", "depth"});
        l.tremolo.rate = t.number("rate", std::nullopt, 0.0f, 10000.0f, true);
        l.tremolo.depth = t.number("depth", std::nullopt, 0.0f, 1.0f);
    }
    if (r.has("echo")) l.echo = readEcho(r.child("echo"), clipDuration);
    if (r.has("repeat")) l.repeat = readRepeat(r.child("repeat"));
    return l;
}

}  // namespace

// Field names and words come from the file and may be any length: the
// message quotes a short excerpt of each.
RecipeError::RecipeError(std::string file, std::string field, const std::string& problem)
    : std::runtime_error(oneLine(describe(file, textExcerpt(field, 100), textExcerpt(problem, 400)))),
      file_(std::move(file)),
      field_(std::move(field)) {}

// Gives the level at t seconds into a sound of the given length. Only the Adsr form uses the
// length; Flat is 1 throughout, and Points depends on t alone.
float Envelope::at(float t, float length) const {
    switch (kind) {
        case Kind::Flat:
            return 1.0f;
        case Kind::Adsr: {
            if (t < 0 || t > length) return 0.0f;
            // The release is counted back from the end. With a length of 0.35 and a release of 0.2
            // it starts at 0.15; a release longer than the sound starts at 0.
            float releaseStart = std::max(0.0f, length - release);
            // The level the release starts from: a release that begins during
            // the attack or decay falls from wherever the level got to.
            auto attackDecay = [&](float x) {
                // A zero attack or decay makes its comparison false, so its division by zero is
                // never reached.
                if (x < attack) return x / attack;
                if (x < attack + decay) return 1.0f - (1.0f - sustain) * (x - attack) / decay;
                return sustain;
            };
            if (t < releaseStart) return attackDecay(t);
            // With attack 0.1, decay 0.1, sustain 0.5, release 0.2 and length 0.35, the release
            // starts at 0.15, halfway through the decay, from level 0.75. At 0.25 it is half done,
            // giving 0.375.
            float from = attackDecay(releaseStart);
            return release > 0 ? from * (1.0f - (t - releaseStart) / release) : 0.0f;
        }
        case Kind::Points: {
            // readEnvelope refuses an empty list, but an Envelope filled in by code may have one;
            // front() and back() below need at least one point.
            if (points.empty()) return 1.0f;
            if (t <= points.front().time) return points.front().level;
            for (size_t i = 1; i < points.size(); ++i) {
                const Point& a = points[i - 1];
                const Point& b = points[i];
                // The first point later than t closes the segment holding t. Because the test is
                // strict, a t equal to two points' shared time moves past both, and the later
                // level applies.
                if (t < b.time) {
                    float span = b.time - a.time;
                    return span > 0 ? a.level + (b.level - a.level) * (t - a.time) / span : b.level;
                }
            }
            // At or after the last point its level is held; it does not fall to 0 unless the
            // recipe ends with a 0.
            return points.back().level;
        }
    }
    return 1.0f;
}

SoundRecipe parseRecipe(const json& j, const std::string& source) {
    Reader r(j, source, "");
    r.allowOnly(
        {"about", "duration", "loop", "loopCrossfade", "gain", "normalize", "seed", "echo", "layers"});
    SoundRecipe recipe;
    recipe.source = source;
    // "about" is a note for people: its type is checked, but its text is not kept in the recipe.
    if (r.has("about") && !r.at("about").is_string()) r.fail("about", "must be a string");
    // Must be read before the crossfade, echo and layers, whose limits are computed from it.
    recipe.duration = r.number("duration", std::nullopt, 0.0f, kMaxDuration, true);
    recipe.loop = r.boolean("loop", false);
    recipe.loopCrossfade =
        r.number("loopCrossfade", recipe.loop ? 0.05f : 0.0f, 0.0f, recipe.duration * 0.5f);
    // Without a loop the default is 0, and an explicit 0 is accepted too; only a positive
    // crossfade is refused.
    if (!recipe.loop && recipe.loopCrossfade > 0) r.fail("loopCrossfade", "only a loop has a crossfade");
    recipe.gain = r.number("gain", 1.0f, 0.0f, 16.0f);
    recipe.normalize = r.optionalNumber("normalize", 0.0f, 1.0f, true);
    recipe.seed = r.optionalSeed("seed").value_or(1);
    if (r.has("echo")) recipe.echo = readEcho(r.child("echo"), recipe.duration);
    // array() expects the key to exist, so its absence is reported here as a recipe error.
    if (!r.has("layers")) r.fail("layers", "missing");
    const json& layers = r.array("layers", true);
    for (size_t i = 0; i < layers.size(); ++i) {
        recipe.layers.push_back(readLayer(r.element("layers", i), recipe.duration));
    }
    return recipe;
}

SoundRecipe loadRecipe(const std::filesystem::path& path) {
    std::string name = path.generic_string();
    // Binary mode hands the parser the file's bytes unchanged, with no line-ending translation on
    // Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(name, "", "cannot open the recipe file");
    std::ostringstream text;
    text << in.rdbuf();
    return parseRecipeText(text.str(), name);
}

// The parsed document lives in this function, and the Readers only refer to it; the returned
// recipe holds its own values, so nothing points into the document afterwards.
SoundRecipe parseRecipeText(std::string_view text, const std::string& source) {
    json j;
    JsonFault fault;
    if (!parseJsonDocument(text, j, fault))
        throw RecipeError(source, "", "malformed JSON: " + fault.describe(source));
    // A RecipeError thrown by the reader is not a json::exception, so it passes through with its
    // field name intact. Only the library's own exceptions are converted, and those carry no
    // field.
    try {
        return parseRecipe(j, source);
    } catch (const json::exception& e) {
        // A check the reader lacks: still a recipe error naming the file.
        throw RecipeError(source, "", textExcerpt(e.what(), 200));
    }
}

}  // namespace hh::audio
