// The window build's audio device, on SDL2_mixer.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace hh::audio {

struct SdlAudioStatus {
    bool opened = false;  // false: no output device, the device is silent
    std::string message;  // what was opened, or why nothing could be
};

// Opens the default output at 48 kHz, 16-bit stereo, 1024-frame buffers, with
// 32 mixing channels (more are added, up to 64, when every one is busy).
//
// Positioned voices use the attenuation in their PlayOptions (by default
// linear from full volume at 1 unit to silence at 25) and are panned by their
// bearing from the listener; both are refreshed by update() each frame.
//
// Whether a voice still plays is counted by the frame times given to
// update(), never by the sound card's progress, so the game's view of its
// sounds (a sound object going when its clip ends) repeats exactly in every
// run fed the same frames, as headless.
//
// When no device can be opened (no sound card, SDL_AUDIODRIVER=dummy on a
// machine without one, CI) the device stays silent but keeps the voice
// bookkeeping: a voice still ends after its clip's duration, counted by the
// frame times given to update(). Never returns null. Call SDL_Init or not:
// the audio subsystem is started and stopped here.
std::unique_ptr<AudioDevice> createSdlAudioDevice(SdlAudioStatus* status = nullptr);

}  // namespace hh::audio
