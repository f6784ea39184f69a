#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/synth/Recipe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/Viewpoint.h"

namespace hh {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<audio::AudioDevice> device)
    : engine_(engine),
      device_(std::move(device)),
      clips_([&engine]() -> const assets::AssetSource& { return engine.assets(); }, "sounds/") {}

std::shared_ptr<const audio::Clip> AudioSystem::clip(const std::string& path) {
    try {
        return clips_.get(path);
    } catch (const audio::RecipeError& e) {
        if (std::find(failed_.begin(), failed_.end(), path) == failed_.end()) {
            failed_.push_back(path);
            engine_.log(LogLevel::Error, e.what());
        }
        return nullptr;
    }
}

void AudioSystem::track(AudioSource& s) { sources_.push_back(&s); }
void AudioSystem::untrack(AudioSource& s) { std::erase(sources_, &s); }

void AudioSystem::sceneUnloading(Scene&) { sources_.clear(); }

void AudioSystem::afterUpdate(float dt) {
    if (Scene* s = engine_.scene())
        if (Camera* cam = activeCamera(*s)) device_->setListener(cam->transform().position(), cam->transform().rotation());
    for (AudioSource* src : sources_)
        if (src->voice_ && src->spatial) device_->setPosition(src->voice_, src->transform().position());
    device_->update(dt);
    // A finished sound template removes its object.
    for (AudioSource* src : sources_)
        if (src->removeWhenDone && src->started_ && !src->isPlaying() && !src->gameObject().destroyed())
            src->gameObject().scene().destroy(src->gameObject());
}

}  // namespace hh
