/*
 * Drives two ad services and checks their request counters, overlay and reward callbacks. The
 * local service holds a countdown that moves when update() is called with a frame time, so a test
 * has to request a video and then feed it seconds before a reward can arrive. The scripted service
 * settles each video request inside the call itself, from queued outcomes and then from its
 * default. Both count a request even when it leads to no reward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/services/AdService.h"

namespace hh {
namespace {

TEST(LocalAdService, NeverFindsAnInterstitialDueButCountsTheRequests) {
    LocalAdService ads;
    for (int i = 0; i < 3; ++i) ads.showInterstitial();
    EXPECT_EQ(ads.requests().interstitials, 3);
    EXPECT_EQ(ads.requests().rewardedVideos, 0);
    EXPECT_FALSE(ads.overlay().active);
}

TEST(LocalAdService, StandInGrantsTheRewardWhenTheCountdownEnds) {
    LocalAdService ads(5.0f);
    int rewards = 0;
    ads.showRewardedVideo([&] { ++rewards; });
    EXPECT_EQ(ads.requests().rewardedVideos, 1);
    ASSERT_TRUE(ads.overlay().active);
    EXPECT_FLOAT_EQ(ads.overlay().secondsLeft, 5.0f);

    // 299 frames of 1/60 s add up to about 4.983 s, which leaves about 0.017 s. Stopping one frame
    // short keeps rounding in the repeated subtraction from deciding the result.
    for (int frame = 0; frame < 299; ++frame) ads.update(1.0f / 60.0f);
    EXPECT_EQ(rewards, 0) << "not before five seconds";
    EXPECT_TRUE(ads.overlay().active);
    EXPECT_GT(ads.overlay().secondsLeft, 0.0f);
    EXPECT_LT(ads.overlay().secondsLeft, 0.05f);

    ads.update(0.1f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads.overlay().active);
    ads.update(10.0f);
    EXPECT_EQ(rewards, 1) << "a reward is granted once";
    EXPECT_EQ(ads.rewardsGranted(), 1);
}

TEST(LocalAdService, ClosingTheStandInEarlyGrantsNothing) {
    LocalAdService ads(5.0f);
    int rewards = 0;
    ads.showRewardedVideo([&] { ++rewards; });
    // This leaves 0.1 s, so the update of 1 s after closing would grant the reward if the
    // countdown were still running.
    ads.update(4.9f);
    ads.closeOverlay();
    EXPECT_FALSE(ads.overlay().active);
    ads.update(1.0f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ads.rewardsGranted(), 0);

    ads.showRewardedVideo([&] { ++rewards; });
    ads.update(5.0f);
    EXPECT_EQ(rewards, 1) << "the next video plays in full";
}

TEST(LocalAdService, ASecondRequestWhileOnePlaysIsTurnedDown) {
    LocalAdService ads(2.0f);
    int first = 0, second = 0;
    ads.showRewardedVideo([&] { ++first; });
    ads.update(1.0f);
    ads.showRewardedVideo([&] { ++second; });
    EXPECT_FLOAT_EQ(ads.overlay().secondsLeft, 1.0f) << "the countdown is not restarted";
    ads.update(1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // A request that is turned down still counts, although its callback is dropped.
    EXPECT_EQ(ads.requests().rewardedVideos, 2);
}

TEST(LocalAdService, RewardMayAskForTheNextVideo) {
    LocalAdService ads(1.0f);
    int rewards = 0;
    // The callback refers to itself by reference, so it needs a named std::function that outlives
    // the updates. It runs inside update(), and its nested request is accepted only if the
    // finished video no longer counts as playing by then.
    std::function<void()> again = [&] {
        if (++rewards < 2) ads.showRewardedVideo(again);
    };
    ads.showRewardedVideo(again);
    ads.update(1.0f);
    EXPECT_TRUE(ads.overlay().active);
    ads.update(1.0f);
    EXPECT_EQ(rewards, 2);
}

TEST(LocalAdService, IgnoresFrameTimesThatAreNotPositive) {
    LocalAdService ads(1.0f);
    int rewards = 0;
    ads.showRewardedVideo([&] { ++rewards; });
    ads.update(-5.0f);
    // NAN makes every ordered comparison false, so a guard that merely skips values at or below
    // zero would let it into the countdown.
    ads.update(NAN);
    ads.update(0.0f);
    EXPECT_FLOAT_EQ(ads.overlay().secondsLeft, 1.0f);
    EXPECT_EQ(rewards, 0);
}

TEST(ScriptedAdService, QueuedOutcomesDecideInOrderThenTheDefault) {
    using Outcome = ScriptedAdService::Outcome;
    struct Case {
        Outcome whenEmpty;
        std::vector<Outcome> queue;
        std::vector<int> rewardsAfterEach;  // five requests
    };
    // The second row traced: Grant, Deny, Grant give totals of 1, 1 and 2, then the empty queue
    // falls back to Deny and the total stays at 2.
    const Case cases[] = {
        {Outcome::Deny, {}, {0, 0, 0, 0, 0}},
        {Outcome::Deny, {Outcome::Grant, Outcome::Deny, Outcome::Grant}, {1, 1, 2, 2, 2}},
        {Outcome::Grant, {Outcome::Deny}, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        ScriptedAdService ads(c.whenEmpty);
        for (auto o : c.queue) ads.queueOutcome(o);
        int rewards = 0;
        for (std::size_t i = 0; i < c.rewardsAfterEach.size(); ++i) {
            ads.showRewardedVideo([&] { ++rewards; });
            EXPECT_EQ(rewards, c.rewardsAfterEach[i]) << "request " << i;
        }
        EXPECT_EQ(ads.requests().rewardedVideos, 5);
        EXPECT_EQ(ads.queuedOutcomes(), 0u);
        EXPECT_EQ(ads.rewardsGranted(), c.rewardsAfterEach.back());
    }
    EXPECT_EQ(ScriptedAdService().queuedOutcomes(), 0u);
}

TEST(ScriptedAdService, CountsInterstitials) {
    ScriptedAdService ads;
    ads.showInterstitial();
    ads.showInterstitial();
    EXPECT_EQ(ads.requests().interstitials, 2);
}

}  // namespace
}  // namespace hh
