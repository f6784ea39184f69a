/*
 * Drives the recording device with hand-made clips and a simulated clock, then reads back what it
 * noted. Time moves only when frames() calls update(), so a test decides exactly how far a voice
 * has got between two calls. Two kinds of state are checked: the log of plays, which outlasts the
 * voices, and the live voices, which are looked up by handle and vanish when they end or are
 * stopped.
 */
#include <gtest/gtest.h>

#include "platform/audio/RecordingAudioDevice.h"

namespace hh::audio {
namespace {

// Builds a clip whose length comes from its sample count: 0.25 s at 48000 Hz is 12000 samples. The
// constant level is filler, as no test here looks at the samples.
std::shared_ptr<const Clip> clip(const std::string& name, double seconds, bool loop = false) {
    auto c = std::make_shared<Clip>();
    c->name = name;
    c->loop = loop;
    c->samples.assign(size_t(seconds * kSampleRate), 0.1f);
    return c;
}

class RecordingDeviceTest : public testing::Test {
  protected:
    // Thirty frames at the default step make half a second. The float step is not exactly 1/60, so
    // times are compared with a tolerance.
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) dev.update(dt);
    }
    RecordingAudioDevice dev;
};

TEST_F(RecordingDeviceTest, KeepsPlaysInOrderWithWhereAndWhen) {
    PlayOptions at;
    at.position = Vec3{1, 2, 3};
    at.volume = 0.5f;
    VoiceHandle a = dev.play(clip("Sound/doorClose", 0.4), at);
    frames(30);
    PlayOptions flat;
    flat.loop = true;
    flat.volume = 3.0f;
    VoiceHandle b = dev.play(clip("Steps/grandma", 1.2, false), flat);
    VoiceHandle c = dev.play(clip("Loops/radio", 4.8, true), {});

    const auto& p = dev.plays();
    // Has to be fatal, because the lines below index three entries.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].clip, "Sound/doorClose");
    EXPECT_EQ(p[0].voice, a);
    ASSERT_TRUE(p[0].position.has_value());
    EXPECT_EQ(*p[0].position, (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(p[0].volume, 0.5f);
    EXPECT_FALSE(p[0].loop);
    EXPECT_DOUBLE_EQ(p[0].time, 0.0);

    EXPECT_EQ(p[1].clip, "Steps/grandma");
    EXPECT_EQ(p[1].voice, b);
    EXPECT_FALSE(p[1].position.has_value());
    EXPECT_FLOAT_EQ(p[1].volume, 1.0f) << "volume is clamped to 0..1";
    EXPECT_TRUE(p[1].loop) << "the play's loop overrides the clip's";
    EXPECT_NEAR(p[1].time, 0.5, 1e-5);

    EXPECT_TRUE(p[2].loop) << "without an override the clip's flag decides";
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
}

TEST_F(RecordingDeviceTest, OneShotEndsWithItsClipAndLoopsGoOn) {
    VoiceHandle shot = dev.play(clip("Sound/SoundPut", 0.25), {});
    VoiceHandle loop = dev.play(clip("Loops/boat", 0.25, true), {});
    // A 0.25 s clip ends between frame 15 and 16 at the latest, so the checks at 14 and 16 frames
    // stay clear of rounding at the boundary.
    frames(14);  // 0.233 s
    EXPECT_TRUE(dev.isPlaying(shot));
    frames(2);  // 0.267 s
    EXPECT_FALSE(dev.isPlaying(shot));
    EXPECT_TRUE(dev.isPlaying(loop));
    frames(600);
    EXPECT_TRUE(dev.isPlaying(loop));
    dev.stop(loop);
    EXPECT_FALSE(dev.isPlaying(loop));
    // Zero also shows that the one-shot gave up its voice by itself, since only the loop was
    // stopped.
    EXPECT_EQ(dev.voiceCount(), 0u);
}

TEST_F(RecordingDeviceTest, PausedTimeDoesNotCount) {
    VoiceHandle v = dev.play(clip("Sound/SoundPut", 0.25), {});
    // Ten frames before the pause and ten after make 0.33 s, enough to end a 0.25 s clip. The 600
    // frames between would have ended it long before if they counted.
    frames(10);
    dev.pauseAll();
    frames(600);
    EXPECT_TRUE(dev.isPlaying(v)) << "a paused voice is still playing";
    dev.resumeAll();
    frames(10);
    EXPECT_FALSE(dev.isPlaying(v));
    EXPECT_NEAR(dev.time(), 620.0 / 60, 1e-3) << "the clock itself keeps going";
}

TEST_F(RecordingDeviceTest, VoiceStateFollowsCallsUntilItEnds) {
    VoiceHandle v = dev.play(clip("Steps/dog", 1.0, true), {});
    dev.setVolume(v, 0.0f);
    EXPECT_EQ(dev.volumeOf(v), 0.0f);
    dev.setVolume(v, 0.7f);
    dev.setPosition(v, {4, 0, 4});
    EXPECT_EQ(dev.volumeOf(v), 0.7f);
    EXPECT_EQ(dev.positionOf(v), (std::optional<Vec3>{Vec3{4, 0, 4}}));
    dev.stop(v);
    dev.setVolume(v, 1.0f);  // a stale handle is harmless
    EXPECT_FALSE(dev.volumeOf(v).has_value());
    EXPECT_FALSE(dev.isPlaying(VoiceHandle{}));
    // Playing a null clip gives a handle that tests false and leaves no entry in the log, hence
    // the single play counted below.
    EXPECT_FALSE(dev.play(nullptr, {}));
    EXPECT_EQ(dev.plays().size(), 1u);
}

TEST_F(RecordingDeviceTest, CountsEveryPlayButKeepsOnlyTheLastOnesWhole) {
    auto step = clip("Steps/player", 0.1);
    auto door = clip("Sound/doorClose", 0.4);
    // Three times the kept number, so old entries must be dropped, plus 5 so that the total is not
    // a multiple of 3.
    const size_t total = 3 * RecordingAudioDevice::kKeptPlays + 5;
    for (size_t i = 0; i < total; ++i) {
        dev.play(i % 3 == 0 ? door : step, {});
        // One frame after each play puts play i at i/60 s, so an entry's time tells which play it
        // was.
        frames(1);
    }
    EXPECT_EQ(dev.playCount(), total);
    // Doors fall on i = 0, 3, 6 and so on, which is a third of the total rounded up. With 8 plays
    // that would be i = 0, 3 and 6: (8 + 2) / 3 = 3.
    EXPECT_EQ(dev.playCount("Sound/doorClose"), (total + 2) / 3);
    EXPECT_EQ(dev.playCount("Steps/player"), total - (total + 2) / 3);
    EXPECT_EQ(dev.playCount("Loops/radio"), 0u);
    ASSERT_EQ(dev.plays().size(), RecordingAudioDevice::kKeptPlays) << "the record of plays stays bounded";
    EXPECT_EQ(dev.plays().back().clip, (total - 1) % 3 == 0 ? "Sound/doorClose" : "Steps/player");
    EXPECT_NEAR(dev.plays().back().time, static_cast<double>(total - 1) / 60, 1e-4);
    EXPECT_NEAR(dev.plays().front().time, static_cast<double>(total - RecordingAudioDevice::kKeptPlays) / 60,
                1e-4)
        << "the oldest plays went first";
    dev.clearPlays();
    EXPECT_EQ(dev.playCount(), 0u);
    EXPECT_TRUE(dev.plays().empty());
}

}  // namespace
}  // namespace hh::audio
