// The rewarded video as the window build plays it: the local stand-in's
// countdown panel over the chapter screen, its close button, the reward that
// opens chapter 2, and a reward that arrives after the player has left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/Game.h"
#include "game/state/ChapterLock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

// One simulated frame at 60 per second; run() counts its steps in these, so no real time passes
// while the five-second video plays.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test its own engine and save folder, opened at the chapter screen. Tests start the
// video with press() and move the clock with run(), then look up the panel and the chapter cover
// by path in whichever scene is current.
class RewardedStandIn : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = fs::temp_directory_path() /
                ("hh-flow-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that stopped before TearDown may have left a save with chapter 2 unlocked, which
        // would break the checks that it starts locked.
        fs::remove_all(data_);
        fs::create_directories(data_);
        engine_.setSceneSource(std::make_unique<hh::JsonSceneSource>(engine_));
        engine_.setAssetRoots({fs::path(HH_SOURCE_DIR) / "assets"});
        engine_.setLogSink([](hh::LogLevel, const std::string&) {});
        engine_.addSystem(std::make_unique<hh::UiSystem>(engine_));
        // Not headless: the built-in service with its five-second stand-in.
        hh::game::install(engine_, {data_.string(), "English", false});
        open("chapters");
    }
    void TearDown() override { fs::remove_all(data_); }

    // Loads at once, not at a later frame, and an empty string means success. The creation
    // handlers run here, so the scene is ready before the first frame.
    void open(const char* scene) {
        ASSERT_EQ(engine_.loadSceneNow(scene), "");
        engine_.runCreationHandlers();
    }
    // Rounds to the nearest whole frame, as a bare cast could drop one to float error: 0.05 s
    // gives 3 frames, 3.1 s gives 186.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine_.frame(kFrame);
    }
    // Calls the operation directly on the component that declares it, with no pointer event, so
    // layout and whatever covers the object play no part.
    void press(const char* object, const char* op) {
        hh::GameObject* g = engine_.scene()->find(object);
        ASSERT_NE(g, nullptr) << object;
        bool done = false;
        for (auto& c : g->components())
            if (c->type().op(op)) done = engine_.callOperation(*c, op);
        ASSERT_TRUE(done) << object << " " << op;
    }
    hh::GameObject* standIn() const { return engine_.scene()->find("PanelRewarded"); }
    // The placeholder text makes a comparison fail readably when the panel is missing, where a
    // null label would crash the test.
    std::string countdown() const {
        hh::GameObject* g = engine_.scene()->find("PanelRewarded/Screen/Play/TextCountdown");
        return g ? g->getComponent<hh::Label>()->text : "(none)";
    }
    bool coverShown() const { return engine_.scene()->find("Canvas/Chapter2/Button") != nullptr; }

    hh::Engine engine_;
    fs::path data_;
};

TEST_F(RewardedStandIn, CountsDownOverTheScreenAndGrantsAtTheEnd) {
    press("Canvas", "LockButton");
    run(0.05f);
    ASSERT_NE(standIn(), nullptr);
    // The label rounds the time left up: 4.95 s reads 5 here, and 2.95 s reads 3 after two more
    // seconds.
    EXPECT_EQ(countdown(), "5");
    run(2.0f);
    EXPECT_EQ(countdown(), "3");
    auto* fill = engine_.scene()->find("PanelRewarded/Screen/Bar/Fill")->getComponent<hh::RectTransform>();
    // The bar is 520 units wide when full, so 2.05 s of 5 is about 213. It grows 104 units a
    // second, so the tolerance of 8 allows between four and five frames.
    EXPECT_NEAR(fill->size.x, 520.0f * 2.05f / 5.0f, 8.0f);
    EXPECT_TRUE(coverShown());
    EXPECT_FALSE(hh::game::chapter2Unlocked(engine_));

    // Brings the total to 5.15 s, just past the end of the countdown.
    run(3.1f);
    EXPECT_EQ(standIn(), nullptr);
    EXPECT_FALSE(coverShown());
    EXPECT_TRUE(hh::game::chapter2Unlocked(engine_));
}

TEST_F(RewardedStandIn, ClosedEarlyGrantsNothing) {
    press("Canvas", "LockButton");
    run(1.0f);
    press("PanelRewarded", "CloseVideo");
    run(0.05f);
    EXPECT_EQ(standIn(), nullptr);
    // Runs well past the five seconds, so a countdown that went on after the close would be caught
    // granting its reward late.
    run(6.0f);
    EXPECT_TRUE(coverShown());
    EXPECT_FALSE(hh::game::chapter2Unlocked(engine_));
}

// The back button presses the stand-in's close button, over the chapter
// screen's own back button.
TEST_F(RewardedStandIn, TheBackButtonClosesItAsItsCloseButtonWould) {
    press("Canvas", "LockButton");
    run(1.0f);
    ASSERT_NE(standIn(), nullptr);
    // The event is only queued here; the UI system takes it at the input step of the next frame,
    // hence the short run before the checks.
    engine_.system<hh::UiSystem>()->push(hh::input::KeyDown{hh::input::Key::Back});
    run(0.05f);
    EXPECT_EQ(standIn(), nullptr);
    EXPECT_EQ(engine_.scene()->name(), "chapters");
    run(6.0f);
    EXPECT_TRUE(coverShown());
    EXPECT_FALSE(hh::game::chapter2Unlocked(engine_));
}

TEST_F(RewardedStandIn, FollowsThePlayerOutOfTheScreenAndStillUnlocks) {
    press("Canvas", "LockButton");
    run(1.0f);
    open("main");
    run(0.05f);
    ASSERT_NE(standIn(), nullptr) << "the stand-in goes on over the next scene";
    // With the 1.05 s already played this makes 5.55 s, so the countdown must carry on across the
    // scene change; one that restarted would still be showing.
    run(4.5f);
    EXPECT_EQ(standIn(), nullptr);
    EXPECT_TRUE(hh::game::chapter2Unlocked(engine_));
    open("chapters");
    EXPECT_FALSE(coverShown());
}

// Two runs of the game on one phone: the unlock is read back by a new engine.
TEST_F(RewardedStandIn, UnlockOutlivesTheRun) {
    press("Canvas", "LockButton");
    run(5.1f);
    ASSERT_TRUE(hh::game::chapter2Unlocked(engine_));

    // The first engine is still alive here, so the unlock must already be on disk when the reward
    // is granted, not written at shutdown. Both engines share only the data folder.
    hh::Engine next;
    next.setSceneSource(std::make_unique<hh::JsonSceneSource>(next));
    next.setAssetRoots({fs::path(HH_SOURCE_DIR) / "assets"});
    next.setLogSink([](hh::LogLevel, const std::string&) {});
    next.addSystem(std::make_unique<hh::UiSystem>(next));
    hh::game::install(next, {data_.string(), "English", true});
    ASSERT_EQ(next.loadSceneNow("chapters"), "");
    next.runCreationHandlers();
    EXPECT_EQ(next.scene()->find("Canvas/Chapter2/Button"), nullptr);
}

}  // namespace
