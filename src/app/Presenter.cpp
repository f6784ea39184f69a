/*
 * Draws the engine's current scene with its UI, either into the player's window or into a hidden
 * window whose picture goes to a file. Presenter::endFrame and ShotWindow::shoot take the same
 * path: build a RenderFrame, set the quality, render. Showing the picture is a separate present(),
 * made by the two run functions after each frame. A window that cannot be opened comes back from
 * openWindow as null, which both run functions turn into exit code 3.
 */
#include "app/Presenter.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/AssetPaths.h"
#include "app/Options.h"
#include "app/WindowLoop.h"
#include "app/replay/Recorder.h"
#include "app/replay/Replayer.h"
#include "game/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/ui/UiSystem.h"

namespace hh {

// The scene is checked before anything else because buildRenderFrame takes it by reference. While
// the window is suspended or no scene is loaded, nothing is rendered and frame_ keeps what it
// held.
void Presenter::endFrame() {
    if (window_.suspended() || !engine_.scene()) return;
    {
        HH_PROFILE(engine_.profiler(), Stage::Render);
        Vec2 screen{static_cast<float>(window_.width()), static_cast<float>(window_.height())};
        buildRenderFrame(*engine_.scene(), &ui_, screen, frame_);
        if (overlay_) {
            // F3: frames per second and where the frame's time goes.
            char line[96];
            std::string text;
            std::snprintf(line, sizeof line, "%.0f fps\n", fps_);
            text += line;
            const Profiler& p = engine_.profiler();
            for (size_t i = 0; i < Profiler::kStages; ++i) {
                // %-16s pads a shorter stage name to 16 characters, and snprintf cuts a line that
                // would not fit the buffer.
                auto s = static_cast<Stage>(i);
                std::snprintf(line, sizeof line, "%-16s %7.1f us\n", stageName(s), p.recentMicros(s));
                text += line;
            }
            // Under the HUD's top row, so that the counter and the tip icon
            // stay in sight and in reach.
            const float top = 104 * ui_.scale();
            // Only top follows the UI's scale: at a scale of 1.5 the panel starts at 156. The
            // label goes in after the panel, inset from its corner by 8 and 4.
            frame_.ui.push_back(
                render::UiQuad{{8, top, 330, 250}, {0, 0, 0, 0.6f}, render::Sprite::RoundedRect, 6});
            render::UiLabel l;
            l.rect = {16, top + 4, 320, 240};
            l.text = text;
            l.fontSize = 16;
            l.color = {0.8f, 1, 0.8f, 1};
            l.wrap = false;
            frame_.ui.push_back(l);
        }
        // Set ahead of render(), so that a changed setting already counts for this frame.
        window_.renderer().setQuality(graphicsQuality(engine_, forced_));
        window_.renderer().render(frame_);
    }
}

static void sayNoDisplay(const std::string& why) {
    std::fprintf(stderr,
                 "hollowhouse: %s\n"
                 "Without a display the game runs headless. The demo, chapter 1 played to its escape and\n"
                 "told as it goes: `make play`, or `hollowhouse --headless --autopilot car`.\n"
                 "`hollowhouse --help` lists the options.\n",
                 why.c_str());
}

// Any text other than "low" gives Full; only an empty one leaves the choice to the setting.
std::optional<render::Quality> forcedQuality(const Options& o) {
    if (o.graphics.empty()) return std::nullopt;
    return o.graphics == "low" ? render::Quality::Low : render::Quality::Full;
}

render::Quality graphicsQuality(Engine& engine, std::optional<render::Quality> forced) {
    if (forced) return *forced;
    return game::lowGraphics(engine) ? render::Quality::Low : render::Quality::Full;
}

bool canShowWindow() {
    std::string why;
    if (render::gl::displayAvailable(why)) return true;
    sayNoDisplay(why);
    return false;
}

ShotWindow::ShotWindow(Engine& engine, std::unique_ptr<render::Window> window)
    : engine_(engine), window_(std::move(window)) {}

ShotWindow::~ShotWindow() = default;

// The font as every asset is read: through the engine's asset source.
static void readFont(Engine& engine, render::WindowOptions& wo) {
    // Throws when the font cannot be read. ShotWindow::open and openWindow call this inside their
    // try blocks, so a missing font is reported the same way as a window that fails to open.
    std::string error;
    std::optional<std::string> font = engine.assets().read(kFontAsset, error);
    if (!font) throw std::runtime_error("the font: " + error);
    wo.fontPath = engine.assets().describe(kFontAsset);
    // The bytes are moved into a shared constant string, so a copy of the options shares them
    // instead of duplicating the font.
    wo.fontBytes = std::make_shared<const std::string>(std::move(*font));
}

std::unique_ptr<ShotWindow> ShotWindow::open(Engine& engine, const ScreenSize& size, std::string& error) {
    render::WindowOptions wo;
    // shoot() renders and saves without a present(), so there is no display refresh to wait for.
    wo.vsync = false;
    wo.hidden = true;
    wo.width = size.width;
    wo.height = size.height;
    try {
        readFont(engine, wo);
        auto window = render::gl::createGlWindow(wo);
        // The UI is laid out for the size the window reports, which need not be the size asked
        // for.
        if (UiSystem* ui = engine.system<UiSystem>()) ui->setScreenSize(window->width(), window->height());
        // The constructor is private, so std::make_unique cannot reach it.
        return std::unique_ptr<ShotWindow>(new ShotWindow(engine, std::move(window)));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

// Runs no engine frame: the picture shows the game as the last command left it, and taking it
// moves no game time.
bool ShotWindow::shoot(const std::string& path, std::string& error) {
    Scene* scene = engine_.scene();
    if (!scene) {
        error = "no scene to draw";
        return false;
    }
    Vec2 screen{static_cast<float>(window_->width()), static_cast<float>(window_->height())};
    buildRenderFrame(*scene, engine_.system<UiSystem>(), screen, frame_);
    window_->renderer().setQuality(graphicsQuality(engine_, forced_));
    window_->renderer().render(frame_);
    return window_->renderer().saveScreenshot(path, &error);
}

// The game's window, or null when there is none (said on stderr).
static std::unique_ptr<render::Window> openWindow(Engine& engine, const Options& o) {
    // The lack of a display is caught first, since it alone gets the advice on running headless;
    // other errors print just their reason.
    try {
        render::WindowOptions wo;
        wo.vsync = o.screenshot.empty();
        wo.width = o.size.width;
        wo.height = o.size.height;
        readFont(engine, wo);
        return render::gl::createGlWindow(wo);
    } catch (const render::NoDisplay& e) {
        sayNoDisplay(e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hollowhouse: %s\n", e.what());
    }
    return nullptr;
}

// Exit codes: 3 without a window, 2 when the first scene does not load, 1 when the screenshot
// cannot be written, otherwise the engine's own code if the game asked to quit, and 0 if it did
// not. The engine must already have its UiSystem, which is used here without a check.
int runWindow(Engine& engine, const Options& o, std::string firstScene) {
    std::unique_ptr<render::Window> window = openWindow(engine, o);
    if (!window) return 3;
    UiSystem* ui = engine.system<UiSystem>();
    ui->setScreenSize(window->width(), window->height());
    // The engine owns the presenter, but the presenter only refers to the window, which is a local
    // here. No engine frame may run after this function returns.
    auto& presenter = engine.addSystem(std::make_unique<Presenter>(engine, *window, *ui));
    presenter.forceQuality(forcedQuality(o));

    // Noted before the load, in the form a scenario's scene line has.
    replay::noteCommand(engine, "scene " + firstScene);
    if (!engine.loadSceneNow(firstScene).empty()) return 2;
    engine.runCreationHandlers();

    WindowLoop loop(engine, *window, presenter, WindowLoop::settingsOf(o));
    for (int frame = 0; (o.frames < 0 || frame < o.frames) && loop.step(); ++frame) {
        if (!loop.ranFrame()) continue;
        // Frames count from 0, so with --frames 60 the picture is taken at frame 59, before it is
        // presented. With the default of -1 there is no last frame and no picture.
        if (!o.screenshot.empty() && o.frames >= 0 && frame == o.frames - 1) {
            std::string err;
            if (!window->renderer().saveScreenshot(o.screenshot, &err)) {
                std::fprintf(stderr, "hollowhouse: %s\n", err.c_str());
                return 1;
            }
            std::printf("wrote %s\n", o.screenshot.c_str());
        }
        window->present();
    }
    return engine.quitRequested() ? engine.exitCode() : 0;
}

// The UI is not given the window's size here, unlike in runWindow, and no scene is loaded:
// replayer.step() drives the game. Closing the window ends the loop, and finish() still gives the
// exit code.
int runWindowReplay(Engine& engine, const Options& o, replay::Replayer& replayer) {
    std::unique_ptr<render::Window> window = openWindow(engine, o);
    if (!window) return 3;
    auto& presenter =
        engine.addSystem(std::make_unique<Presenter>(engine, *window, *engine.system<UiSystem>()));
    presenter.forceQuality(forcedQuality(o));
    // The recording's own input drives it; of the window's only the close counts.
    std::vector<input::InputEvent> events;
    bool closed = false;
    while (!closed && replayer.step()) {
        window->present();
        // The vector is reused from frame to frame, so it is emptied before the new events come
        // in.
        events.clear();
        window->pollEvents(events);
        for (auto& e : events) closed = closed || std::holds_alternative<input::Quit>(e);
    }
    return replayer.finish(stdout);
}

}  // namespace hh
