// The engine's audio output: plays clips as voices, flat or placed in the
// scene, heard from the listener (the active camera).
//
// Two implementations: the SDL2_mixer device of the window build
// (audio/sdl/SdlAudioDevice.h), and RecordingAudioDevice, which plays nothing
// and keeps every play for tests and the headless build.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/audio/synth/Clip.h"
#include "platform/audio/synth/Spatial.h"
#include "platform/core/Math.h"

namespace hh::audio {

// Names one play of a clip. Ids are never reused, so a handle kept after its
// voice ended simply reads as not playing; the default handle is no voice.
struct VoiceHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const VoiceHandle&) const = default;
};

struct PlayOptions {
    float volume = 1.0f;       // 0..1, clamped
    std::optional<bool> loop;  // unset: the clip's own loop flag
    // Unset: a flat (2D) voice, the same in both ears at `volume`. Set: a
    // voice at this scene position, attenuated by distance and panned by its
    // direction from the listener.
    std::optional<Vec3> position;
    Attenuation attenuation;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Starts `clip` and returns its voice. The device keeps the clip alive
    // while the voice plays. A null clip, or no free voice, gives the empty
    // handle (which reads as not playing, so its sound object goes at once).
    virtual VoiceHandle play(std::shared_ptr<const Clip> clip, const PlayOptions& options) = 0;

    // 0..1, clamped. Ignored for a voice that has ended.
    virtual void setVolume(VoiceHandle voice, float volume) = 0;
    // Moves a positioned voice (a flat voice becomes positioned). Scene units.
    virtual void setPosition(VoiceHandle voice, Vec3 position) = 0;
    virtual void stop(VoiceHandle voice) = 0;
    // True until a non-looped voice reaches the end of its clip, or the voice
    // is stopped. A paused voice is still playing.
    virtual bool isPlaying(VoiceHandle voice) const = 0;

    // Where the active camera is and how it is turned.
    virtual void setListener(Vec3 position, Quat orientation) = 0;

    // Pause and resume every voice (the app going to the background); voices
    // started while paused wait for the resume.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual bool paused() const = 0;

    // Master mute: voices go on (and end) silently.
    virtual void setMuted(bool muted) = 0;
    virtual bool muted() const = 0;

    // Once per frame, with the frame time in seconds: re-aims positioned
    // voices at the listener and retires voices that have ended.
    virtual void update(float dt) = 0;
};

}  // namespace hh::audio
