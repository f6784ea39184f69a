// Sound recipes: any text given as a recipe file is a recipe or a
// RecipeError naming the file; a short valid one is also rendered, so the
// synthesiser meets every value the checks let through.
#include "Target.h"
#include "platform/audio/synth/Recipe.h"
#include "platform/audio/synth/Render.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        hh::audio::SoundRecipe recipe = hh::audio::parseRecipeText(hh::fuzz::text(data, size), "Fuzz.json");
        int work = 0;
        for (const auto& layer : recipe.layers) work += layer.repeat.count;
        if (recipe.duration <= 0.02f && work <= 64) hh::audio::renderRecipe(recipe, "Fuzz");
    } catch (const hh::audio::RecipeError& e) {
        hh::fuzz::checkRefusal("recipe", e.what());
        if (e.file() != "Fuzz.json") std::abort();
    }
    return 0;
}
