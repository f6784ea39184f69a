// The advertising service the game asks for interstitials and rewarded videos.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

namespace hh {

/// How many requests a service has had, for tests and diagnostics.
struct AdRequests {
    int interstitials = 0;
    int rewardedVideos = 0;
};

/// What a service is showing over the game, for the engine's UI to draw: a
/// full-screen stand-in with a countdown while `active`.
struct AdOverlay {
    bool active = false;
    float secondsLeft = 0;  // seconds until the reward, > 0 while active
};

class AdService {
  public:
    virtual ~AdService() = default;

    /// Shows an interstitial if the service finds one due; returns at once,
    /// whatever it decides. Counted.
    void showInterstitial();

    /// Shows a rewarded video and runs `onReward` once the reward is earned,
    /// or never when it is not (the video closed early, none available). The
    /// callback may run inside this call or in a later update(); it runs on
    /// the main thread, at most once. Counted.
    void showRewardedVideo(std::function<void()> onReward);

    /// Advances whatever the service is showing by `dt` seconds of frame time.
    virtual void update(float dt) { (void)dt; }

    virtual AdOverlay overlay() const { return {}; }
    /// The player closes what is shown; a rewarded video closed early grants
    /// nothing.
    virtual void closeOverlay() {}

    const AdRequests& requests() const { return requests_; }

  protected:
    virtual void doShowInterstitial() = 0;
    virtual void doShowRewardedVideo(std::function<void()> onReward) = 0;

  private:
    AdRequests requests_;
};

/// The built-in service with no ad network configured: an interstitial is
/// never due, and a rewarded video is a short local stand-in, a countdown of
/// `standInSeconds` that grants the reward when it runs out and nothing when
/// the player closes it first. While one stand-in plays, another request is
/// turned down (its callback never runs).
class LocalAdService : public AdService {
  public:
    explicit LocalAdService(float standInSeconds = 5.0f);

    void update(float dt) override;
    AdOverlay overlay() const override;
    void closeOverlay() override;

    int rewardsGranted() const { return rewardsGranted_; }

  protected:
    void doShowInterstitial() override {}
    void doShowRewardedVideo(std::function<void()> onReward) override;

  private:
    float duration_;
    bool active_ = false;
    float left_ = 0;
    std::function<void()> pending_;
    int rewardsGranted_ = 0;
};

/// For headless runs: each rewarded video is decided at once by the next
/// queued outcome, or by `whenEmpty` when the queue is empty. The default
/// is Deny, so nothing is unlocked unless a test asks for it.
class ScriptedAdService : public AdService {
  public:
    enum class Outcome { Deny, Grant };

    explicit ScriptedAdService(Outcome whenEmpty = Outcome::Deny) : whenEmpty_(whenEmpty) {}

    void queueOutcome(Outcome outcome) { queue_.push_back(outcome); }
    std::size_t queuedOutcomes() const { return queue_.size(); }
    int rewardsGranted() const { return rewardsGranted_; }

  protected:
    void doShowInterstitial() override {}
    void doShowRewardedVideo(std::function<void()> onReward) override;

  private:
    Outcome whenEmpty_;
    std::deque<Outcome> queue_;
    int rewardsGranted_ = 0;
};

}  // namespace hh
