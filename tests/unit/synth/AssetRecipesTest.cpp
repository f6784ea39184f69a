// Every recipe the game ships must load and make sound.
#include <gtest/gtest.h>

#include <algorithm>

#include "SynthTestUtil.h"
#include "platform/audio/synth/ClipCache.h"

namespace hh::audio {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(HH_SOURCE_DIR) / "assets" / "sounds";

// Makes a resource path usable as a GoogleTest name: Sound/doorOpen becomes Sound_doorOpen. Two
// paths that differ only in punctuation would collide.
std::string testName(const std::string& path) {
    std::string s = path;
    for (char& c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return s;
}

class ShippedRecipe : public testing::TestWithParam<std::string> {};

TEST_P(ShippedRecipe, RendersAudibleSoundWithinItsDuration) {
    SoundRecipe recipe = loadRecipe(kSounds / (GetParam() + ".json"));
    Clip c = renderRecipe(recipe, GetParam());
    // The length follows from the recipe alone, rounded to the nearest sample. An ASSERT, because
    // the measurements below make sense only for a clip of the right size.
    ASSERT_EQ(c.samples.size(), size_t(std::lround(recipe.duration * kSampleRate)));
    EXPECT_EQ(c.loop, recipe.loop);
    float peak = 0;
    for (float s : c.samples) {
        // Checked before the maximum is taken: std::max(peak, NaN) keeps peak, so a NaN would pass
        // the peak limits unnoticed.
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    // The peak can come from a single click; the level over the whole clip shows that there is
    // sustained sound.
    EXPECT_GT(test::rms(c, 0, c.duration()), 0.01);
    // A one-shot fades out by its end instead of being cut off.
    if (!c.loop) {
        // Measures the last 5 ms only. Looping clips are exempt because they run on into their own
        // beginning.
        EXPECT_LT(test::rms(c, c.duration() - 0.005, c.duration()), 0.05);
    }
}

// The folder is listed when the tests are registered, so a recipe added to it gets its own test
// without an edit here.
INSTANTIATE_TEST_SUITE_P(Assets, ShippedRecipe, testing::ValuesIn(listRecipes(kSounds)),
                         [](const auto& info) { return testName(info.param); });

// The sound templates the game's scripts instantiate, and the clips its
// audio sources loop: each needs a recipe.
const char* const kGameSounds[] = {
    "Sound/doorClose",
    "Sound/doorOpen",
    "Sound/SoundDoor2",
    "Sound/safeclick",
    "Sound/OpenMetal",
    "Sound/soundBeep",
    "Sound/openCode",
    "Sound/breakwood",
    "Sound/wallBreak",
    "Sound/SoundComplete",
    "Sound/SoundPut",
    "Sound/SoundCabinet",
    "Sound/SoundDrink",
    "Sound/metalhit",
    "Sound/electricsound",
    "Sound/SoundBoxCrash",
    "Sound/SoundBoxCrash2",
    "sound/SoundDoorCrash",
    "sound/SoundDropMe",
    "sound/SoundElectricalReset",
    "sound/deadman",
    "sound/kickSound",
    "sound/soundDogAttack",
    "sound/soundDogVoice",
    "soundHuman/SoundMabbieLaught1",
    "soundHuman/SoundMabbieLaught2",
    "soundHuman/SoundGrandpaLaught1",
    "soundHuman/SoundSvist",
    "soundHuman/SoundDogs",
    "soundHuman/SoundDeathMe",
    "Steps/wood1",
    "Steps/wood2",
    "Steps/wood3",
    "Steps/wood4",
    "Steps/jump",
    "Steps/land",
    "Interface/click",
};
// Apart from having a recipe, these must have its loop flag set, which is why they are kept out of
// the list above.
const char* const kLoops[] = {
    "Steps/grandma", "Steps/grandpa", "Steps/dog",  "Loops/radio",       "Loops/carEngine",
    "Loops/boat",    "Loops/drag",    "Loops/wind", "Loops/finishMusic",
};

TEST(ShippedRecipes, EveryGameSoundHasOne) {
    // Only the shipped folder is searched, so no other folder can fill in for a missing recipe.
    ClipCache cache({kSounds});
    for (const char* path : kGameSounds) EXPECT_TRUE(cache.hasRecipe(path)) << path;
    for (const char* path : kLoops) {
        // Stops at a missing recipe, since the next line has to load that file.
        ASSERT_TRUE(cache.hasRecipe(path)) << path;
        EXPECT_TRUE(loadRecipe(kSounds / (std::string(path) + ".json")).loop) << path << " must loop";
    }
}

}  // namespace
}  // namespace hh::audio
