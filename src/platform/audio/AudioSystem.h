// Plays the scene's audio sources on an audio device (SDL2_mixer in the
// window build, a recorder headless), keeps 3D voices on their objects and the
// listener on the active camera, and removes finished sound templates.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/synth/ClipCache.h"
#include "platform/core/Engine.h"

namespace hh {

class AudioSource;

class AudioSystem : public EngineSystem {
  public:
    AudioSystem(Engine& engine, std::unique_ptr<audio::AudioDevice> device);
    audio::AudioDevice& device() { return *device_; }
    // Null (and logged once per path) when the clip has no valid recipe.
    std::shared_ptr<const audio::Clip> clip(const std::string& path);
    // Forgets every clip made (memory is short); voices keep theirs, and the
    // next play makes a clip again.
    void dropClips() { clips_.clear(); }
    // Where made clips are kept between runs (see audio::ClipStore).
    void setClipStore(audio::ClipStore store) { clips_.setStore(std::move(store)); }
    void detachClipStore() { clips_.detachStore(); }
    const audio::ClipCache& clips() const { return clips_; }
    // Has every clip there is made beside the game, once a run (the game asks
    // at start, so the menu's time goes into it; otherwise the first scene
    // asks when it is built).
    void prepareAllClips();
    // The clips a scene names: those of its audio sources, and every
    // resource its components name that is a clip, or a sound template
    // named after its clip (as the game's are). They are made beside the
    // game once the scene is built, so the first play of each finds it
    // made, and then (once a run) every other clip.
    static std::vector<std::string> soundsNamedBy(const Scene& scene);

    void sceneLoaded(Scene& scene) override;
    void afterUpdate(float dt) override;
    void sceneUnloading(Scene&) override;

  private:
    friend class AudioSource;
    void track(AudioSource& s);
    void untrack(AudioSource& s);

    Engine& engine_;
    std::unique_ptr<audio::AudioDevice> device_;
    audio::ClipCache clips_;
    std::vector<std::string> failed_;
    std::vector<AudioSource*> sources_;
    bool preparedAll_ = false;
};

}  // namespace hh
