/*
 * Applies lifecycle events under the frame lock, then queues them for take() under a mutex of
 * their own. Being in the background and being out of focus are separate reasons for silence; both
 * end in silence(), which calls the hook only when the outcome changes.
 */
#include "app/Lifecycle.h"

#include "game/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace hh {

Lifecycle::Hooks Lifecycle::gameHooks(Engine& engine) {
    Hooks h;
    h.save = [&engine] { game::saveNow(engine); };
    h.silence = [&engine](bool silent) {
        auto* audio = engine.system<AudioSystem>();
        if (!audio) return;
        if (silent && !audio->device().paused()) audio->device().pauseAll();
        if (!silent && audio->device().paused()) audio->device().resumeAll();
    };
    h.dropCaches = [&engine] {
        if (auto* audio = engine.system<AudioSystem>()) audio->dropClips();
    };
    return h;
}

void Lifecycle::handle(const input::InputEvent& e) {
    if (!input::isLifecycle(e)) return;
    {
        auto lock = frameLock();
        if (std::holds_alternative<input::WillEnterBackground>(e)) {
            background_ = true;
            silence(true);
            if (hooks_.save) hooks_.save();
        } else if (std::holds_alternative<input::DidEnterForeground>(e)) {
            // A foreground notice with no background before it does not set resumed_, so the
            // loop's clock is left alone.
            if (background_.exchange(false)) resumed_ = true;
            // Back in front but still without focus, the game stays silent until setFocused(true).
            silence(!focused_);
        } else if (std::holds_alternative<input::Terminating>(e)) {
            if (hooks_.save) hooks_.save();
        } else if (std::holds_alternative<input::LowMemory>(e)) {
            if (hooks_.dropCaches) hooks_.dropCaches();
        }
    }
    // Queued after the handling, with the frame lock released: whoever takes the event finds its
    // effects already in place.
    std::lock_guard lock(handledMutex_);
    handled_.push_back(e);
}

void Lifecycle::setFocused(bool focused) {
    auto lock = frameLock();
    focused_ = focused;
    silence(background_ || !focused_);
}

void Lifecycle::silence(bool silent) {
    if (silent == silent_) return;
    silent_ = silent;
    if (hooks_.silence) hooks_.silence(silent);
}

void Lifecycle::take(std::vector<input::InputEvent>& out) {
    std::lock_guard lock(handledMutex_);
    out.insert(out.end(), handled_.begin(), handled_.end());
    handled_.clear();
}

}  // namespace hh
