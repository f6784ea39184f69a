// Turns a validated recipe into samples.
#pragma once

#include <string>

#include "platform/audio/synth/Clip.h"
#include "platform/audio/synth/Recipe.h"

namespace hh::audio {

// Renders `recipe` at kSampleRate into a clip called `name`: exactly
// round(duration * rate) samples, clamped to [-1, 1]. Deterministic: the same
// recipe gives the same samples (noise comes from seeded integer generators
// and oscillators avoid libm in the per-sample path).
Clip renderRecipe(const SoundRecipe& recipe, std::string name);

}  // namespace hh::audio
