/*
 * Plays a component's clip through the engine's AudioSystem and remembers the voice, so that later
 * calls can stop it, query it or change its volume. Attaching looks up the system and may start
 * playback; deactivating stops the voice, and removal also ends the tracking. With no audio system
 * the playback calls do nothing.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh {

void AudioSource::onAttach() {
    system_ = engine().system<AudioSystem>();
    if (system_) system_->track(*this);
    if (playOnCreate && gameObject().activeInHierarchy()) play();
}

void AudioSource::onDeactivate() {
    stop();
}

void AudioSource::onRemove() {
    stop();
    if (system_) system_->untrack(*this);
    system_ = nullptr;
}

void AudioSource::play() {
    // Set before the early returns, so it records the request even when nothing can be played.
    started_ = true;
    if (!system_ || clip.empty()) return;
    // Ends the previous voice first, because voice_ holds one handle and overwriting it would
    // leave the old voice out of reach.
    stop();
    auto c = system_->clip(clip);
    if (!c) return;
    audio::PlayOptions o;
    o.volume = volume;
    o.loop = loop;
    if (spatial) o.position = transform().position();
    voice_ = system_->device().play(c, o);
}

void AudioSource::playOneShot(const std::string& path, float scale) {
    if (!system_) return;
    auto c = system_->clip(path);
    if (!c) return;
    audio::PlayOptions o;
    o.volume = volume * scale;
    o.loop = false;
    if (spatial) o.position = transform().position();
    // The handle is dropped, so stop() and setVolume() do not affect a one-shot, and several can
    // overlap.
    system_->device().play(c, o);
}

void AudioSource::stop() {
    if (system_ && voice_) system_->device().stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    return system_ && voice_ && system_->device().isPlaying(voice_);
}

void AudioSource::setVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (system_ && voice_) system_->device().setVolume(voice_, volume);
}

HH_COMPONENT(AudioSource, "AudioSource") {
    t.resource("clip", &AudioSource::clip);
    t.property<float>(
        "volume", [](const AudioSource& s) { return s.volume; },
        [](AudioSource& s, float v) { s.setVolume(v); });
    t.field("loop", &AudioSource::loop);
    t.field("spatial", &AudioSource::spatial);
    t.field("playOnCreate", &AudioSource::playOnCreate);
    t.field("removeWhenDone", &AudioSource::removeWhenDone);
    // The empty setter makes writes to this property do nothing.
    t.property<bool>(
        "playing", [](const AudioSource& s) { return s.isPlaying(); }, [](AudioSource&, bool) {});
}

}  // namespace hh
