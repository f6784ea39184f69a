// Sound recipes: the JSON descriptions that clips are synthesised from.
//
// A recipe is one JSON object per clip, kept under assets/sounds/ and named
// by the clip's resource path ("Sound/doorClose" is
// assets/sounds/Sound/doorClose.json). Units: seconds, hertz, semitones; gains
// are linear factors. The format, field by field:
//
//   duration        seconds, > 0 (required); the clip has exactly this length
//   loop            bool (false); a loop also gets a crossfade of
//   loopCrossfade   seconds (0.05; 0 turns it off): the recipe is rendered this
//                   much longer and the overhang is blended into the start, so
//                   the seam is inaudible
//   normalize       optional peak level in (0, 1] the mix is scaled to
//   gain            master gain (1), applied after normalize
//   seed            integer (1); noise layers without their own seed derive theirs
//   echo            optional master echo, see below
//   about           free text for the designer
//   layers          non-empty array of layers, mixed together:
//     type          "noise" or "tone" (required)
//     color         noise: "white" (default), "pink", "brown"
//     seed          noise: integer >= 0
//     wave          tone: "sine" (default), "square", "saw", "triangle"
//     frequency     tone: hertz (required); frequencyEnd: hertz reached at the
//                   layer's end (default: no sweep); sweep: "exponential"
//                   (default) or "linear"; duty: square duty cycle (0.5)
//     vibrato       tone: {rate hertz, depth semitones}
//     start         seconds from the clip start (0); duration: seconds
//                   (default: the repeat interval for a repeated layer, else
//                   to the end of the clip)
//     gain          (1); drive: >= 0, soft saturation amount (0 = clean)
//     envelope      {attack, decay, sustain, release} (ADSR: sustain is a level
//                   0..1 held until the release, which ends with the layer) or
//                   {points: [[seconds, level], ...]} (linear between points,
//                   holding the last level); default: level 1 throughout
//     filter        one filter or an array applied in series:
//                   {type "lowpass"|"highpass"|"bandpass", poles 1|2 (2;
//                   band-pass needs 2), cutoff hertz, cutoffEnd hertz (an
//                   exponential sweep over the layer), q (0.707)}
//     formants      array of parallel band-passes that replace the signal,
//                   {frequency, frequencyEnd, q (5), gain (1)}: voices and vowels
//     tremolo       {rate hertz, depth 0..1}: amplitude wobble
//     echo          {delay seconds, feedback 0..<1, mix 0..1}; its tail rings on
//                   to the end of the clip
//     repeat        {count (1), interval seconds, gainStep (1) and pitchStep (1)
//                   factors applied once more per repeat, semitones: per-repeat
//                   pitch offsets (cycled), jitter: seconds of seeded random
//                   timing}; each repeat of a noise layer gets its own seed,
//                   and its pitch factors move the layer's filters instead
//
// Validation rejects unknown fields, wrong types and values out of range with
// a RecipeError that names the recipe file and the field.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hh::audio {

// Thrown for any recipe that cannot be used. what() reads
// "<file>: <field>: <problem>" (the field part is left out when the problem
// is with the file as a whole).
class RecipeError : public std::runtime_error {
  public:
    RecipeError(std::string file, std::string field, const std::string& problem);
    const std::string& file() const { return file_; }
    // Path of the offending field, e.g. "layers[2].filter.cutoff"; empty when
    // the whole file is at fault (unreadable, malformed JSON).
    const std::string& field() const { return field_; }

  private:
    std::string file_;
    std::string field_;
};

enum class LayerKind { Noise, Tone };
enum class NoiseColor { White, Pink, Brown };
enum class Waveform { Sine, Square, Saw, Triangle };
enum class Sweep { Linear, Exponential };
enum class FilterType { LowPass, HighPass, BandPass };

struct Envelope {
    enum class Kind { Flat, Adsr, Points };
    struct Point {
        float time = 0;  // seconds from the layer's start
        float level = 0;
    };
    Kind kind = Kind::Flat;
    float attack = 0, decay = 0, sustain = 1, release = 0;  // seconds, level, seconds
    std::vector<Point> points;                              // times never decrease

    // Level at `t` seconds into a layer that lasts `length` seconds.
    float at(float t, float length) const;
};

struct Filter {
    FilterType type = FilterType::LowPass;
    int poles = 2;
    float cutoff = 1000;     // hertz at the layer's start
    float cutoffEnd = 1000;  // hertz at its end (equal to cutoff: no sweep)
    float q = 0.707f;
};

struct Formant {
    float frequency = 500;
    float frequencyEnd = 500;
    float q = 5;
    float gain = 1;
};

struct Vibrato {
    float rate = 0;   // hertz
    float depth = 0;  // semitones either way
};

struct Tremolo {
    float rate = 0;   // hertz
    float depth = 0;  // 0..1, 1 silences the troughs
};

struct Echo {
    float delay = 0.2f;  // seconds
    float feedback = 0;  // each repeat's share of the one before
    float mix = 0.3f;    // level of the delayed signal
};

struct Repeat {
    int count = 1;
    float interval = 0;  // seconds between starts
    float gainStep = 1;
    float pitchStep = 1;
    std::vector<float> semitones;
    float jitter = 0;  // seconds
};

struct Layer {
    LayerKind kind = LayerKind::Noise;
    NoiseColor color = NoiseColor::White;
    std::optional<std::uint32_t> seed;  // unset: derived from the recipe's seed
    Waveform wave = Waveform::Sine;
    float frequency = 440;
    float frequencyEnd = 440;
    Sweep sweep = Sweep::Exponential;
    float duty = 0.5f;
    Vibrato vibrato;
    float start = 0;
    std::optional<float> duration;  // unset: to the end of the clip
    float gain = 1;
    float drive = 0;
    Envelope envelope;
    std::vector<Filter> filters;
    std::vector<Formant> formants;
    Tremolo tremolo;
    std::optional<Echo> echo;
    Repeat repeat;
};

struct SoundRecipe {
    std::string source;  // file the recipe came from (or the label given to the parser)
    float duration = 1;
    bool loop = false;
    float loopCrossfade = 0.05f;
    float gain = 1;
    std::optional<float> normalize;
    std::uint32_t seed = 1;
    std::optional<Echo> echo;
    std::vector<Layer> layers;
};

// Validates `json` and builds the recipe; `source` names it in errors.
SoundRecipe parseRecipe(const nlohmann::json& json, const std::string& source);
// The recipe in `text`, the content of the file `source` names; a text that
// is not JSON (or nests too deep, or holds a number beyond a double) is a
// RecipeError like any other fault.
SoundRecipe parseRecipeText(std::string_view text, const std::string& source);
// Reads and validates a recipe file. Throws RecipeError naming `path`.
SoundRecipe loadRecipe(const std::filesystem::path& path);
// Parses and validates recipe text. Throws RecipeError naming `source`.
SoundRecipe parseRecipeText(std::string_view text, const std::string& source);

}  // namespace hh::audio
