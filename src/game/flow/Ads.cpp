#include "game/flow/Ads.h"

#include <memory>
#include <string>
#include <vector>

#include "game/state/GameRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

namespace {

constexpr const char* kStandInPanel = "UI/PanelRewarded";

class AdSystem : public EngineSystem {
  public:
    explicit AdSystem(Engine& engine) : engine_(engine) {}

    void request(double due) { due_.push_back(due); }

    void afterUpdate(float dt) override {
        // Without a run object or a service nothing is sent, and the queued requests stay in due_
        // for a later frame.
        AdService* ads = engine_.hasRunObject() ? gameRun(engine_).ads.get() : nullptr;
        if (!ads) return;
        const double now = engine_.time().time;
        // In the order asked. Taken out first, so that a request made while
        // the service shows one waits its own second.
        std::vector<double> due;
        due.swap(due_);
        for (double t : due) {
            // The small tolerance absorbs rounding. A request made at 12.0 is due at 13.0: a frame
            // at 12.98 puts it back, one at 13.01 sends it.
            if (t <= now + 1e-6)
                ads->showInterstitial();
            else
                due_.push_back(t);
        }
        ads->update(dt);
        showStandIn(*ads);
    }

  private:
    // The stand-in panel removes itself when the video ends; a scene load
    // discards it, and the next frame puts it back over the new scene.
    void showStandIn(AdService& ads) {
        Scene* scene = engine_.scene();
        // A live panel_ keeps a second copy from being made each frame.
        if (!scene || !ads.overlay().active || panel_.get()) return;
        if (GameObject* g = scene->instantiate(kStandInPanel)) panel_ = g->ref();
    }

    Engine& engine_;
    std::vector<double> due_;
    ObjectRef panel_;
};

}  // namespace

void askForInterstitial(Engine& engine) {
    // Without the installed system the request is dropped silently.
    if (auto* s = engine.system<AdSystem>()) s->request(engine.time().time + kInterstitialDelay);
}

void askForRewardedVideo(Engine& engine, std::function<void()> onReward) {
    // With no service, onReward is never called.
    if (AdService* ads = gameRun(engine).ads.get()) ads->showRewardedVideo(std::move(onReward));
}

void openStorePage(Engine& engine, std::string_view address) {
    GameRun& run = gameRun(engine);
    if (!run.store) return;
    // A refused address leaves the earlier storePageOpened in place.
    if (run.store->openUrl(address))
        run.storePageOpened = std::string(address);
    else
        engine.log(LogLevel::Warning, "the store page " + std::string(address) + " was not opened");
}

void installAdSystem(Engine& engine) {
    if (!engine.system<AdSystem>()) engine.addSystem(std::make_unique<AdSystem>(engine));
}

namespace {
void describeServices(TypeBuilder<GameRun>& t) {
    // Writes are accepted and ignored.
    auto readOnly = [](GameRun&, int) {};
    t.property<int>(
        "AdInterstitials", [](const GameRun& r) { return r.ads ? r.ads->requests().interstitials : 0; },
        readOnly);
    t.property<int>(
        "AdRewardedVideos", [](const GameRun& r) { return r.ads ? r.ads->requests().rewardedVideos : 0; },
        readOnly);
    t.property<std::string>(
        "StorePageOpened", [](const GameRun& r) { return r.storePageOpened; }, [](GameRun&, std::string) {});
}
}  // namespace

RecordFields serviceFields(GameRun& run) {
    return RecordFields::of(run, describeServices);
}

}  // namespace hh::game
