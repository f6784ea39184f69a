#include "app/Presenter.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Options.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/ui/UiSystem.h"

namespace hh {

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
                auto s = static_cast<Stage>(i);
                std::snprintf(line, sizeof line, "%-16s %7.1f us\n", stageName(s), p.recentMicros(s));
                text += line;
            }
            frame_.ui.push_back(
                render::UiQuad{{8, 8, 330, 250}, {0, 0, 0, 0.6f}, render::Sprite::RoundedRect, 6});
            render::UiLabel l;
            l.rect = {16, 12, 320, 240};
            l.text = text;
            l.fontSize = 16;
            l.color = {0.8f, 1, 0.8f, 1};
            l.wrap = false;
            frame_.ui.push_back(l);
        }
        window_.renderer().render(frame_);
    }
}

ShotWindow::ShotWindow(Engine& engine, std::unique_ptr<render::Window> window)
    : engine_(engine), window_(std::move(window)) {}

ShotWindow::~ShotWindow() = default;

std::unique_ptr<ShotWindow> ShotWindow::open(Engine& engine, const ScreenSize& size, std::string& error) {
    render::WindowOptions wo;
    wo.vsync = false;
    wo.hidden = true;
    wo.width = size.width;
    wo.height = size.height;
    try {
        auto window = render::gl::createGlWindow(wo);
        if (UiSystem* ui = engine.system<UiSystem>()) ui->setScreenSize(window->width(), window->height());
        return std::unique_ptr<ShotWindow>(new ShotWindow(engine, std::move(window)));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

bool ShotWindow::shoot(const std::string& path, std::string& error) {
    Scene* scene = engine_.scene();
    if (!scene) {
        error = "no scene to draw";
        return false;
    }
    Vec2 screen{static_cast<float>(window_->width()), static_cast<float>(window_->height())};
    buildRenderFrame(*scene, engine_.system<UiSystem>(), screen, frame_);
    window_->renderer().render(frame_);
    return window_->renderer().saveScreenshot(path, &error);
}

int runWindow(Engine& engine, const Options& o, std::string firstScene) {
    std::unique_ptr<render::Window> window;
    try {
        render::WindowOptions wo;
        wo.vsync = o.screenshot.empty();
        wo.width = o.size.width;
        wo.height = o.size.height;
        window = render::gl::createGlWindow(wo);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hollowhouse: %s\n", e.what());
        return 3;
    }
    UiSystem* ui = engine.system<UiSystem>();
    ui->setScreenSize(window->width(), window->height());
    auto& presenter = engine.addSystem(std::make_unique<Presenter>(engine, *window, *ui));

    if (!engine.loadSceneNow(firstScene).empty()) return 2;
    engine.runCreationHandlers();

    // Android may suspend the process right after these arrive, possibly off
    // the main thread: only flags are touched here; the loop does the rest.
    static std::atomic<bool> background{false};
    window->setLifecycleHandler([](const input::InputEvent& e) {
        if (std::holds_alternative<input::WillEnterBackground>(e)) background = true;
        if (std::holds_alternative<input::DidEnterForeground>(e)) background = false;
    });

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool focused = true, quit = false;
    float fpsTime = 0;
    int fpsFrames = 0;
    std::vector<input::InputEvent> events;
    for (int frame = 0; !quit && !engine.quitRequested() && (o.frames < 0 || frame < o.frames); ++frame) {
        events.clear();
        window->pollEvents(events);
        for (auto& e : events) {
            if (std::holds_alternative<input::Quit>(e))
                quit = true;
            else if (std::holds_alternative<input::FocusLost>(e) ||
                     std::holds_alternative<input::FocusGained>(e)) {
                // Out of focus the game pauses and falls silent.
                focused = std::holds_alternative<input::FocusGained>(e);
            } else if (auto* k = std::get_if<input::KeyDown>(&e);
                       k && k->key == input::Key::F3 && !k->repeat) {
                presenter.setOverlay(!presenter.overlay());
                engine.profiler().setEnabled(presenter.overlay() || o.profile);
            } else if (auto* r = std::get_if<input::Resized>(&e)) {
                ui->setScreenSize(r->width, r->height);
            }
            ui->push(e);
        }
        auto now = Clock::now();
        // A long stall (a breakpoint, the window dragged) must not become one huge step.
        float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        if (!o.screenshot.empty()) dt = o.frameTime;  // screenshots are reproducible
        fpsTime += dt;
        if (++fpsFrames >= 30) {
            presenter.setFps(static_cast<float>(fpsFrames) / std::max(1e-3f, fpsTime));
            fpsTime = 0;
            fpsFrames = 0;
        }
        if (auto* audio = engine.system<AudioSystem>()) {
            bool hold = background || !focused;
            if (hold && !audio->device().paused()) audio->device().pauseAll();
            if (!hold && audio->device().paused()) audio->device().resumeAll();
        }
        if ((!focused || background) && o.screenshot.empty()) {
            // Paused while in the background: keep drawing nothing new, use no CPU.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            last = Clock::now();
            continue;
        }
        engine.frame(dt);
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

}  // namespace hh
