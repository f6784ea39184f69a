// A sound that plays at an object: a clip (a recipe's resource path), a
// volume, looping, and whether it follows the object in 3D.
//
// A sound template is an object with an AudioSource that has playOnCreate and
// removeWhenDone set: instantiating it plays it, and the object removes itself
// when the clip ends.
#pragma once

#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace hh {

class AudioSystem;

class AudioSource : public Component {
  public:
    std::string clip;     // resource path, e.g. "Sound/doorClose"
    float volume = 1.0f;  // 0..1; live while playing
    bool loop = false;
    bool spatial = true;  // follows the object, attenuated by distance
    bool playOnCreate = false;
    bool removeWhenDone = false;

    void play();
    // Plays another clip once at this source without changing `clip`.
    void playOneShot(const std::string& clipPath, float volumeScale = 1.0f);
    void stop();
    bool isPlaying() const;
    void setVolume(float v);

  protected:
    void onAttach() override;
    void onDeactivate() override;
    void onRemove() override;

  private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
    audio::VoiceHandle voice_;
    bool started_ = false;  // removeWhenDone waits for the first play
};

}  // namespace hh
