#include "platform/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/synth/Spatial.h"

namespace hh::audio {

namespace {

constexpr int kChannels = 32;
constexpr int kMaxChannels = 64;

void putLe(std::vector<Uint8>& out, Uint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<Uint8>(v >> (8 * i)));
}

// A RIFF WAV image of the clip: the mixer's WAV loader then converts it to
// the device's format, which raw loading would not.
std::vector<Uint8> wavImage(const Clip& clip) {
    std::vector<std::int16_t> pcm = clip.pcm16();
    Uint32 dataBytes = static_cast<Uint32>(pcm.size() * 2);
    std::vector<Uint8> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    putLe(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    putLe(out, 16, 4);                                        // format block size
    putLe(out, 1, 2);                                         // integer PCM
    putLe(out, 1, 2);                                         // mono
    putLe(out, static_cast<Uint32>(clip.sampleRate), 4);      // frames per second
    putLe(out, static_cast<Uint32>(clip.sampleRate) * 2, 4);  // bytes per second
    putLe(out, 2, 2);                                         // bytes per frame
    putLe(out, 16, 2);                                        // bits per sample
    tag("data");
    putLe(out, dataBytes, 4);
    for (std::int16_t s : pcm) putLe(out, static_cast<Uint16>(s), 2);
    return out;
}

int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class SilentSdlAudioDevice final : public AudioDevice {
  public:
    VoiceHandle play(std::shared_ptr<const Clip> clip, const PlayOptions& options) override {
        return voices_.play(std::move(clip), options);
    }
    void setVolume(VoiceHandle v, float volume) override { voices_.setVolume(v, volume); }
    void setPosition(VoiceHandle v, Vec3 position) override { voices_.setPosition(v, position); }
    void stop(VoiceHandle v) override { voices_.stop(v); }
    bool isPlaying(VoiceHandle v) const override { return voices_.isPlaying(v); }
    void setListener(Vec3 position, Quat orientation) override { voices_.setListener(position, orientation); }
    void pauseAll() override { voices_.pauseAll(); }
    void resumeAll() override { voices_.resumeAll(); }
    bool paused() const override { return voices_.paused(); }
    void setMuted(bool muted) override { voices_.setMuted(muted); }
    bool muted() const override { return voices_.muted(); }
    void update(float dt) override {
        voices_.update(dt);
        voices_.clearPlays();  // nobody reads them here; a long session must not grow
    }

  private:
    RecordingAudioDevice voices_;
};

class SdlAudioDevice final : public AudioDevice {
  public:
    SdlAudioDevice() : owner_(kChannels, 0) { Mix_AllocateChannels(kChannels); }

    ~SdlAudioDevice() override {
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    VoiceHandle play(std::shared_ptr<const Clip> clip, const PlayOptions& options) override {
        if (!clip) return {};
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return {};
        int channel = freeChannel();
        if (channel < 0) return {};

        Voice v;
        v.channel = channel;
        v.volume = std::clamp(options.volume, 0.0f, 1.0f);
        v.position = options.position;
        v.attenuation = options.attenuation;
        v.clip = std::move(clip);
        bool loop = options.loop.value_or(v.clip->loop);

        Mix_Volume(channel, muted_ ? 0 : mixVolume(v.volume));
        // Effects attach to a channel, and the channel must be idle when they
        // are set, so the position goes on before the chunk starts.
        if (v.position) aim(v);
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            SDL_Log("audio: cannot play %s: %s", v.clip->name.c_str(), Mix_GetError());
            Mix_UnregisterAllEffects(channel);
            return {};
        }
        if (paused_) Mix_Pause(channel);
        VoiceHandle handle{nextId_++};
        owner_[channel] = handle.id;
        voices_.emplace(handle.id, std::move(v));
        return handle;
    }

    void setVolume(VoiceHandle handle, float volume) override {
        if (Voice* v = live(handle)) {
            v->volume = std::clamp(volume, 0.0f, 1.0f);
            if (!muted_) Mix_Volume(v->channel, mixVolume(v->volume));
        }
    }

    void setPosition(VoiceHandle handle, Vec3 position) override {
        if (Voice* v = live(handle)) {
            v->position = position;
            aim(*v);
        }
    }

    void stop(VoiceHandle handle) override {
        if (Voice* v = live(handle)) {
            Mix_HaltChannel(v->channel);
            owner_[v->channel] = 0;
        }
        voices_.erase(handle.id);
    }

    bool isPlaying(VoiceHandle handle) const override {
        auto it = voices_.find(handle.id);
        return it != voices_.end() && playing(it->first, it->second);
    }

    void setListener(Vec3 position, Quat orientation) override {
        listener_ = position;
        orientation_ = orientation;
    }

    void pauseAll() override {
        paused_ = true;
        Mix_Pause(-1);
    }
    void resumeAll() override {
        paused_ = false;
        Mix_Resume(-1);
    }
    bool paused() const override { return paused_; }

    void setMuted(bool muted) override {
        muted_ = muted;
        for (auto& [id, v] : voices_) Mix_Volume(v.channel, muted ? 0 : mixVolume(v.volume));
    }
    bool muted() const override { return muted_; }

    void update(float) override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (!playing(it->first, it->second)) {
                if (owner_[it->second.channel] == it->first) owner_[it->second.channel] = 0;
                it = voices_.erase(it);
                continue;
            }
            if (it->second.position) aim(it->second);
            ++it;
        }
        // Chunks of clips nobody else holds any more (the clip cache was
        // cleared on low memory) are dropped too.
        for (auto it = chunks_.begin(); it != chunks_.end();) {
            if (it->second.clip.use_count() == 1) {
                Mix_FreeChunk(it->second.chunk);
                it = chunks_.erase(it);
            } else {
                ++it;
            }
        }
    }

  private:
    struct Voice {
        int channel = -1;
        std::shared_ptr<const Clip> clip;
        float volume = 1;
        std::optional<Vec3> position;
        Attenuation attenuation;
    };
    struct Chunk {
        std::shared_ptr<const Clip> clip;  // keeps the key's address from being reused
        Mix_Chunk* chunk = nullptr;
    };

    bool playing(std::uint32_t id, const Voice& v) const {
        return owner_[v.channel] == id && Mix_Playing(v.channel) != 0;  // a paused channel counts as playing
    }

    Voice* live(VoiceHandle handle) {
        auto it = voices_.find(handle.id);
        return it != voices_.end() && playing(it->first, it->second) ? &it->second : nullptr;
    }

    void aim(const Voice& v) {
        float distance = (*v.position - listener_).length();
        float gain = distanceGain(v.attenuation, distance);
        // The mixer's distance is a linear attenuation: 0 is full volume, 255 silence.
        auto far = static_cast<Uint8>(std::lround((1.0f - gain) * 255.0f));
        auto angle = static_cast<Sint16>(std::lround(bearing(listener_, orientation_, *v.position)) % 360);
        Mix_SetPosition(v.channel, angle, far);
    }

    int freeChannel() {
        int count = static_cast<int>(owner_.size());
        for (int i = 0; i < count; ++i) {
            if (Mix_Playing(i)) continue;
            if (owner_[i]) voices_.erase(owner_[i]);  // its voice ended since the last update
            owner_[i] = 0;
            return i;
        }
        if (count >= kMaxChannels) return -1;
        int grown = std::min(kMaxChannels, count * 2);
        if (Mix_AllocateChannels(grown) != grown) return -1;
        owner_.resize(grown, 0);
        return count;
    }

    Mix_Chunk* chunkFor(const std::shared_ptr<const Clip>& clip) {
        if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
        std::vector<Uint8> wav = wavImage(*clip);
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) {
            SDL_Log("audio: cannot load %s: %s", clip->name.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks_.emplace(clip.get(), Chunk{clip, chunk});
        return chunk;
    }

    std::vector<std::uint32_t> owner_;  // voice id per channel, 0 for none
    std::map<std::uint32_t, Voice> voices_;
    std::unordered_map<const Clip*, Chunk> chunks_;
    std::uint32_t nextId_ = 1;
    Vec3 listener_;
    Quat orientation_;
    bool paused_ = false;
    bool muted_ = false;
};

}  // namespace

// What the game sees of the mixer's voices follows the game's clock, not the
// sound card's: a voice ends when the frame times since its start add up to
// its clip, as it does headless. A sound object then goes in the same frame
// of every run fed the same input, however the mixer's thread keeps up,
// and a recorded session replays exactly. The mixer plays each voice as it
// can; it is stopped when the game stops it.
class GameClockedDevice final : public AudioDevice {
  public:
    explicit GameClockedDevice(std::unique_ptr<AudioDevice> mixer) : mixer_(std::move(mixer)) {}

    VoiceHandle play(std::shared_ptr<const Clip> clip, const PlayOptions& options) override {
        VoiceHandle heard = mixer_->play(clip, options);
        VoiceHandle v = clock_.play(std::move(clip), options);
        if (v && heard) heard_[v.id] = heard;
        return v;
    }
    void setVolume(VoiceHandle v, float volume) override {
        clock_.setVolume(v, volume);
        if (auto h = heard(v)) mixer_->setVolume(h, volume);
    }
    void setPosition(VoiceHandle v, Vec3 position) override {
        clock_.setPosition(v, position);
        if (auto h = heard(v)) mixer_->setPosition(h, position);
    }
    void stop(VoiceHandle v) override {
        clock_.stop(v);
        if (auto h = heard(v)) mixer_->stop(h);
        heard_.erase(v.id);
    }
    bool isPlaying(VoiceHandle v) const override { return clock_.isPlaying(v); }
    void setListener(Vec3 position, Quat orientation) override {
        clock_.setListener(position, orientation);
        mixer_->setListener(position, orientation);
    }
    void pauseAll() override {
        clock_.pauseAll();
        mixer_->pauseAll();
    }
    void resumeAll() override {
        clock_.resumeAll();
        mixer_->resumeAll();
    }
    bool paused() const override { return clock_.paused(); }
    void setMuted(bool muted) override {
        clock_.setMuted(muted);
        mixer_->setMuted(muted);
    }
    bool muted() const override { return clock_.muted(); }
    void update(float dt) override {
        clock_.update(dt);
        clock_.clearPlays();  // nobody reads them here; a long session must not grow
        mixer_->update(dt);
        // A voice over for the game is the mixer's to finish.
        std::erase_if(heard_, [this](const auto& p) { return !clock_.isPlaying(VoiceHandle{p.first}); });
    }

  private:
    VoiceHandle heard(VoiceHandle v) const {
        auto it = heard_.find(v.id);
        return it == heard_.end() ? VoiceHandle{} : it->second;
    }
    std::unique_ptr<AudioDevice> mixer_;
    RecordingAudioDevice clock_;
    std::map<std::uint32_t, VoiceHandle> heard_;
};

std::unique_ptr<AudioDevice> createSdlAudioDevice(SdlAudioStatus* status) {
    SdlAudioStatus local;
    SdlAudioStatus& st = status ? *status : local;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        st = {false, std::string("no audio: ") + SDL_GetError()};
        return std::make_unique<SilentSdlAudioDevice>();
    }
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        st = {false, std::string("no audio: ") + Mix_GetError()};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentSdlAudioDevice>();
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    st = {true, std::string("audio: ") + (driver ? driver : "?") + ", 48000 Hz stereo"};
    return std::make_unique<GameClockedDevice>(std::make_unique<SdlAudioDevice>());
}

}  // namespace hh::audio
