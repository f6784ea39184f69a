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
};

}  // namespace hh
