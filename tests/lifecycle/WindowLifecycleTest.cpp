// The lifecycle through the window's own SDL events, as a phone sends them:
// the notice of going to the background saves at once, pauses and silences
// the game; a GL context dropped while away is rebuilt on the return with
// every texture, and the game draws on as before.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/AssetPaths.h"
#include "app/Presenter.h"
#include "app/WindowLoop.h"
#include "game/Game.h"
#include "game/state/GameRun.h"
#include "game/state/GraphicsSetting.h"
#include "game/state/SaveLoadG.h"
#include "platform/assets/FolderAssets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace hh {
namespace {

void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

class WindowLifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder a test: ctest runs them at once, each in its process.
        data_ =
            fs::temp_directory_path() /
            ("hh-lifecycle-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        fs::create_directories(data_);
        engine_.setSceneSource(std::make_unique<JsonSceneSource>(engine_));
        engine_.setAssets(std::make_unique<assets::FolderAssets>(std::vector<assets::FolderAssets::Mount>{
            {"", fs::path(HH_SOURCE_DIR) / "assets"}, {"fonts/", kSystemFontFolder}}));
        engine_.setLogSink([](LogLevel, const std::string&) {});
        ui_ = &engine_.addSystem(std::make_unique<UiSystem>(engine_));
        engine_.addSystem(
            std::make_unique<AudioSystem>(engine_, std::make_unique<audio::RecordingAudioDevice>()));
        game::install(engine_, {data_.string(), "English", true});

        render::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        std::string error;
        auto font = engine_.assets().read(kFontAsset, error);
        ASSERT_TRUE(font) << error;
        wo.fontBytes = std::make_shared<const std::string>(std::move(*font));
        window_ = render::gl::createGlWindow(wo);
        ui_->setScreenSize(window_->width(), window_->height());
        presenter_ = &engine_.addSystem(std::make_unique<Presenter>(engine_, *window_, *ui_));
        ASSERT_EQ(engine_.loadSceneNow("pregame"), "");
        engine_.runCreationHandlers();
        WindowLoop::Settings s;
        s.fixedFrameTime = 1.0f / 60.0f;
        loop_ = std::make_unique<WindowLoop>(engine_, *window_, *presenter_, s);
    }
    void TearDown() override {
        loop_.reset();
        // The clip cache keeps clips there from its own thread.
        engine_.system<AudioSystem>()->detachClipStore();
        fs::remove_all(data_);
    }

    // Runs passes of the loop; returns how many ran a frame.
    int steps(int n) {
        int ran = 0;
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(loop_->step());
            ran += loop_->ranFrame() ? 1 : 0;
        }
        return ran;
    }
    float savedSensitivity() {
        std::ifstream in(data_ / "save.txt");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return nlohmann::json::parse(text)["Sensitivity"].get<float>();
    }
    bool silent() { return engine_.system<AudioSystem>()->device().paused(); }

    Engine engine_;
    fs::path data_;
    UiSystem* ui_ = nullptr;
    std::unique_ptr<render::Window> window_;
    Presenter* presenter_ = nullptr;
    std::unique_ptr<WindowLoop> loop_;
};

// How many pixels of two pictures of one size differ by more than a little.
int differing(const render::Image& a, const render::Image& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 8) {
                ++n;
                break;
            }
    return n;
}

TEST_F(WindowLifecycle, TheNoticeSavesAtOncePausesAndSilences) {
    game::saveProgress(engine_);
    game::globals(engine_).Sensitivity = 1.35f;  // changed, not saved yet
    ASSERT_EQ(steps(3), 3);
    ASSERT_FALSE(silent());
    const double before = engine_.time().time;

    push(SDL_APP_WILLENTERBACKGROUND);
    // Handled inside the push, before any poll: the system may give no
    // more time.
    EXPECT_FLOAT_EQ(savedSensitivity(), 1.35f);
    EXPECT_TRUE(silent());
    EXPECT_TRUE(window_->suspended());
    push(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_EQ(steps(3), 0);
    EXPECT_EQ(engine_.time().time, before);

    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(steps(2), 2);
    EXPECT_FALSE(silent());
    EXPECT_NEAR(engine_.time().time, before + 2.0 / 60.0, 1e-6);
}

TEST_F(WindowLifecycle, AFingerDownWhenTheGameLeavesIsLiftedWithoutAClick) {
    GameObject* back = engine_.scene()->find("ButtonBack");
    ASSERT_NE(back, nullptr);
    Vec2 at;
    ASSERT_TRUE(ui_->screenCenterOf(*back, at));
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = at.x / float(window_->width());
    e.tfinger.y = at.y / float(window_->height());
    SDL_PushEvent(&e);
    steps(1);
    ASSERT_TRUE(back->getComponent<Button>()->pressed());
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    steps(2);
    EXPECT_FALSE(back->getComponent<Button>()->pressed());
    EXPECT_EQ(engine_.scene()->name(), "pregame") << "the lift clicked the back button";
}

TEST_F(WindowLifecycle, AContextDroppedWhileAwayIsRebuiltWithItsTextures) {
    steps(3);
    const render::Image shown = window_->renderer().readPixels();
    ASSERT_GT(window_->renderer().stats().textRasterized, 0u);

    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    steps(1);
    // What Android's SDL does when the old context did not survive: a new
    // one made current, and the notice that every GL object is gone.
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext old = SDL_GL_GetCurrentContext();
    ASSERT_NE(sdlWindow, nullptr);
    SDL_GLContext fresh = SDL_GL_CreateContext(sdlWindow);
    ASSERT_NE(fresh, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_GL_MakeCurrent(sdlWindow, fresh), 0);
    SDL_GL_DeleteContext(old);
    push(SDL_RENDER_DEVICE_RESET);
    push(SDL_APP_DIDENTERFOREGROUND);

    ASSERT_EQ(steps(1), 1);
    const render::Image again = window_->renderer().readPixels();
    EXPECT_GT(window_->renderer().stats().textRasterized, 0u) << "the labels were not rasterised again";
    ASSERT_EQ(again.width, shown.width);
    ASSERT_EQ(again.height, shown.height);
    EXPECT_LT(differing(shown, again), shown.width * shown.height / 200)
        << "the picture after the return differs";
}

// The settings panel's choice reaches the renderer at the next frame, with
// no restart; --graphics, when given, wins over it.
TEST_F(WindowLifecycle, TheGraphicsSettingTakesEffectAtTheNextFrame) {
    steps(2);
    EXPECT_EQ(window_->renderer().quality(), render::Quality::Full);
    game::setLowGraphics(engine_, true);
    ASSERT_EQ(steps(1), 1);
    EXPECT_EQ(window_->renderer().quality(), render::Quality::Low);
    game::setLowGraphics(engine_, false);
    ASSERT_EQ(steps(1), 1);
    EXPECT_EQ(window_->renderer().quality(), render::Quality::Full);
    presenter_->forceQuality(render::Quality::Low);
    ASSERT_EQ(steps(1), 1);
    EXPECT_EQ(window_->renderer().quality(), render::Quality::Low);
}

}  // namespace
}  // namespace hh
