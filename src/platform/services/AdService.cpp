/*
 * Counts ad requests in the base class before passing them to the service's own do... methods, so
 * refused requests count as well. LocalAdService holds the callback until update() has run the
 * countdown out, while ScriptedAdService settles each request inside the call.
 */
#include "platform/services/AdService.h"

#include <cmath>
#include <utility>

namespace hh {

void AdService::showInterstitial() {
    ++requests_.interstitials;
    doShowInterstitial();
}

void AdService::showRewardedVideo(std::function<void()> onReward) {
    ++requests_.rewardedVideos;
    doShowRewardedVideo(std::move(onReward));
}

// Zero, negative or non-finite durations fall back to 5 seconds; an infinite one would never run
// out.
LocalAdService::LocalAdService(float standInSeconds)
    : duration_(std::isfinite(standInSeconds) && standInSeconds > 0 ? standInSeconds : 5.0f) {}

void LocalAdService::doShowRewardedVideo(std::function<void()> onReward) {
    if (active_) return;
    active_ = true;
    left_ = duration_;
    pending_ = std::move(onReward);
}

void LocalAdService::update(float dt) {
    // Written as !(dt > 0) to reject NaN too, which would make left_ NaN and grant the reward at
    // once.
    if (!active_ || !(dt > 0)) return;
    left_ -= dt;
    if (left_ > 0) return;
    // Finish first: the reward may well ask for the next video.
    active_ = false;
    left_ = 0;
    auto reward = std::exchange(pending_, nullptr);
    ++rewardsGranted_;
    if (reward) reward();
}

AdOverlay LocalAdService::overlay() const {
    return {active_, active_ ? left_ : 0.0f};
}

void LocalAdService::closeOverlay() {
    active_ = false;
    left_ = 0;
    pending_ = nullptr;
}

void ScriptedAdService::doShowRewardedVideo(std::function<void()> onReward) {
    Outcome outcome = whenEmpty_;
    if (!queue_.empty()) {
        outcome = queue_.front();
        queue_.pop_front();
    }
    if (outcome != Outcome::Grant) return;
    ++rewardsGranted_;
    if (onReward) onReward();
}

}  // namespace hh
