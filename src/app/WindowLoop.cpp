#include "app/WindowLoop.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "app/Options.h"
#include "app/Presenter.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace hh {

WindowLoop::Settings WindowLoop::settingsOf(const Options& o) {
    Settings s;
    // Screenshots are reproducible.
    if (!o.screenshot.empty()) s.fixedFrameTime = o.frameTime;
    s.pauseOutOfFocus = o.screenshot.empty();
    s.profile = o.profile;
    if (!o.record.empty()) s.stepQuantum = 1e-4f;
    return s;
}

WindowLoop::WindowLoop(Engine& engine, render::Window& window, Presenter& presenter, Settings settings)
    : engine_(engine),
      window_(window),
      presenter_(presenter),
      ui_(*engine.system<UiSystem>()),
      settings_(settings),
      lifecycle_(Lifecycle::gameHooks(engine)),
      last_(Clock::now()) {
    // Android may suspend the process right after these arrive, possibly off
    // the main thread: they are handled at once (see Lifecycle.h).
    window_.setLifecycleHandler([this](const input::InputEvent& e) { lifecycle_.handle(e); });
}

WindowLoop::~WindowLoop() {
    window_.setLifecycleHandler({});
}

void WindowLoop::take(const input::InputEvent& e) {
    if (std::holds_alternative<input::Quit>(e)) {
        quit_ = true;
    } else if (std::holds_alternative<input::FocusLost>(e) || std::holds_alternative<input::FocusGained>(e)) {
        // Out of focus the game pauses and falls silent.
        focused_ = std::holds_alternative<input::FocusGained>(e);
    } else if (auto* k = std::get_if<input::KeyDown>(&e); k && k->key == input::Key::F3 && !k->repeat) {
        presenter_.setOverlay(!presenter_.overlay());
        engine_.profiler().setEnabled(presenter_.overlay() || settings_.profile);
    } else if (auto* r = std::get_if<input::Resized>(&e)) {
        ui_.setScreenSize(r->width, r->height);
    }
    // Every event goes into the game the same way, lifecycle ones included.
    ui_.push(e);
}

bool WindowLoop::step() {
    ranFrame_ = false;
    events_.clear();
    window_.pollEvents(events_);
    lifecycle_.take(events_);
    for (auto& e : events_) take(e);
    if (quit_ || engine_.quitRequested()) return false;

    // Out of focus the game waits and falls silent as in the background.
    const bool focused = focused_ || !settings_.pauseOutOfFocus;
    lifecycle_.setFocused(focused);
    if (!focused || lifecycle_.background()) {
        // Drawing nothing new and using no CPU.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        last_ = Clock::now();
        return true;
    }
    auto now = Clock::now();
    // A long stall (a breakpoint, the window dragged, the time away in the
    // background) must not become one huge step.
    float dt = std::min(0.1f, std::chrono::duration<float>(now - last_).count());
    // The first frame back counts as one of the usual length.
    if (lifecycle_.takeResumed()) dt = 1.0f / 60.0f;
    last_ = now;
    if (settings_.fixedFrameTime > 0)
        dt = settings_.fixedFrameTime;
    else if (settings_.stepQuantum > 0) {
        // k / per, the float nearest a decimal of few digits.
        const float per = std::round(1.0f / settings_.stepQuantum);
        dt = std::max(1.0f, std::round(dt * per)) / per;
    }
    fpsTime_ += dt;
    if (++fpsFrames_ >= 30) {
        presenter_.setFps(static_cast<float>(fpsFrames_) / std::max(1e-3f, fpsTime_));
        fpsTime_ = 0;
        fpsFrames_ = 0;
    }
    {
        auto lock = lifecycle_.frameLock();
        // A notice that came while the loop got here wins: no frame.
        if (lifecycle_.background()) return true;
        engine_.frame(dt);
        ranFrame_ = true;
    }
    return true;
}

}  // namespace hh
