/*
 * Turns the audio sources of a scene into calls on the device, and answers for the clips they
 * play. Sources register through track and untrack. Loading a scene queues the clips it names, so
 * that they are made before they are first played. afterUpdate then moves the listener and the 3D
 * voices, lets the device advance, and last destroys the objects of finished templates.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/synth/Recipe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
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
        // The cache keeps no failed clip, so a bad path throws again on each request; failed_
        // keeps the log to one line per path.
        if (std::find(failed_.begin(), failed_.end(), path) == failed_.end()) {
            failed_.push_back(path);
            engine_.log(LogLevel::Error, e.what());
        }
        return nullptr;
    }
}

std::vector<std::string> AudioSystem::soundsNamedBy(const Scene& scene) {
    std::vector<std::string> names;
    auto add = [&names](std::string name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    };
    scene.visit(
        [&](GameObject& g) {
            for (auto& c : g.components()) {
                if (auto* source = dynamic_cast<const AudioSource*>(c.get())) add(source->clip);
                const TypeInfo& type = c->type();
                // The field getters take the pointer that type.cast yields, so a type without a
                // cast has no fields readable here.
                if (!type.cast) continue;
                const void* self = type.cast(c.get());
                for (const FieldInfo& f : type.fields) {
                    if (f.kind != FieldKind::Resource && f.kind != FieldKind::ResourceList) continue;
                    const Json value = f.get(self);
                    if (value.is_string()) add(value.get<std::string>());
                    if (value.is_array())
                        for (const Json& v : value)
                            if (v.is_string()) add(v.get<std::string>());
                }
            }
            return false;
        },
        false);
    return names;
}

void AudioSystem::sceneLoaded(Scene& scene) {
    clips_.prepare(soundsNamedBy(scene));
    // Scripts name sounds in their code too: after the scene's own, every
    // clip there is.
    prepareAllClips();
}

void AudioSystem::prepareAllClips() {
    if (!preparedAll_) clips_.prepareAll();
    preparedAll_ = true;
}

void AudioSystem::track(AudioSource& s) {
    sources_.push_back(&s);
}
void AudioSystem::untrack(AudioSource& s) {
    std::erase(sources_, &s);
}

void AudioSystem::sceneUnloading(Scene&) {
    // An untrack that comes later finds nothing to erase, which does no harm.
    sources_.clear();
}

void AudioSystem::afterUpdate(float dt) {
    // Taking the error also empties it, so one failure is not logged again every frame.
    if (std::string error = clips_.takeStoreError(); !error.empty())
        engine_.log(LogLevel::Warning, "synthesised sounds are not kept: " + error);
    // The listener goes before the voices because a device may work out a voice's distance and
    // bearing as soon as setPosition is called.
    if (Scene* s = engine_.scene())
        if (Camera* cam = activeCamera(*s))
            device_->setListener(cam->transform().position(), cam->transform().rotation());
    for (AudioSource* src : sources_)
        if (src->voice_ && src->spatial) device_->setPosition(src->voice_, src->transform().position());
    // Voices age by dt here, so a clip that ends in this frame already counts as finished in the
    // loop below.
    device_->update(dt);
    // A finished sound template removes its object.
    for (AudioSource* src : sources_)
        if (src->removeWhenDone && src->started_ && !src->isPlaying() && !src->gameObject().destroyed())
            src->gameObject().scene().destroy(src->gameObject());
}

}  // namespace hh
