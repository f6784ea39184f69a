// An audio device that plays nothing and remembers what was played: the
// headless build's device, and the one tests read.
//
// Its clock is the sum of the frame times passed to update(), so in a
// headless run it matches game time. Voices keep time the same way: a
// non-looped voice ends once the frames since it started add up to its clip's
// duration (paused time does not count).
//
// Every play is counted, in all and per clip, but only the last kKeptPlays
// are kept whole: a headless session hours long (a demo, a soak) would
// otherwise grow by every footstep it ever played.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace hh::audio {

struct PlayRecord {
    std::string clip;  // the clip's resource path
    VoiceHandle voice;
    std::optional<Vec3> position;  // unset for a flat voice
    float volume = 1;
    bool loop = false;
    double time = 0;  // device clock when it was played, seconds
};

class RecordingAudioDevice final : public AudioDevice {
  public:
    static constexpr size_t kKeptPlays = 256;
    using PlayCounts = std::map<std::string, uint64_t, std::less<>>;

    VoiceHandle play(std::shared_ptr<const Clip> clip, const PlayOptions& options) override {
        if (!clip) return {};
        VoiceHandle handle{nextId_++};
        Voice v;
        v.volume = std::clamp(options.volume, 0.0f, 1.0f);
        v.position = options.position;
        v.loop = options.loop.value_or(clip->loop);
        v.duration = clip->duration();
        if (plays_.size() == kKeptPlays) plays_.pop_front();
        plays_.push_back({clip->name, handle, v.position, v.volume, v.loop, time_});
        ++playCount_;
        auto counted = counts_.find(clip->name);
        if (counted == counts_.end()) counted = counts_.emplace(clip->name, 0).first;
        ++counted->second;
        v.clip = std::move(clip);
        voices_.emplace(handle.id, std::move(v));
        return handle;
    }

    void setVolume(VoiceHandle voice, float volume) override {
        if (Voice* v = find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
    }
    void setPosition(VoiceHandle voice, Vec3 position) override {
        if (Voice* v = find(voice)) v->position = position;
    }
    void stop(VoiceHandle voice) override { voices_.erase(voice.id); }
    bool isPlaying(VoiceHandle voice) const override {
        auto it = voices_.find(voice.id);
        return it != voices_.end() && !it->second.ended();
    }

    void setListener(Vec3 position, Quat orientation) override {
        listenerPosition_ = position;
        listenerOrientation_ = orientation;
    }

    void pauseAll() override { paused_ = true; }
    void resumeAll() override { paused_ = false; }
    bool paused() const override { return paused_; }
    void setMuted(bool muted) override { muted_ = muted; }
    bool muted() const override { return muted_; }

    void update(float dt) override {
        time_ += dt;
        if (paused_) return;
        for (auto it = voices_.begin(); it != voices_.end();) {
            it->second.elapsed += dt;
            it = it->second.ended() ? voices_.erase(it) : std::next(it);
        }
    }

    // The last kKeptPlays plays since the start (or the last clearPlays),
    // oldest first.
    const std::deque<PlayRecord>& plays() const { return plays_; }
    // How many plays there were since then: in all, of one clip, of each clip.
    uint64_t playCount() const { return playCount_; }
    uint64_t playCount(std::string_view clip) const {
        auto it = counts_.find(clip);
        return it == counts_.end() ? 0 : it->second;
    }
    const PlayCounts& playCounts() const { return counts_; }
    void clearPlays() {
        plays_.clear();
        counts_.clear();
        playCount_ = 0;
    }
    double time() const { return time_; }

    // Current state of a voice that is still playing.
    std::optional<float> volumeOf(VoiceHandle voice) const {
        auto it = voices_.find(voice.id);
        if (it == voices_.end()) return std::nullopt;
        return it->second.volume;
    }
    std::optional<Vec3> positionOf(VoiceHandle voice) const {
        auto it = voices_.find(voice.id);
        if (it == voices_.end()) return std::nullopt;
        return it->second.position;
    }
    size_t voiceCount() const { return voices_.size(); }
    Vec3 listenerPosition() const { return listenerPosition_; }
    Quat listenerOrientation() const { return listenerOrientation_; }

  private:
    struct Voice {
        std::shared_ptr<const Clip> clip;
        float volume = 1;
        std::optional<Vec3> position;
        bool loop = false;
        double duration = 0;
        double elapsed = 0;
        bool ended() const { return !loop && elapsed >= duration; }
    };

    Voice* find(VoiceHandle voice) {
        auto it = voices_.find(voice.id);
        return it == voices_.end() || it->second.ended() ? nullptr : &it->second;
    }

    std::map<std::uint32_t, Voice> voices_;
    std::deque<PlayRecord> plays_;
    PlayCounts counts_;
    uint64_t playCount_ = 0;
    std::uint32_t nextId_ = 1;
    double time_ = 0;
    bool paused_ = false;
    bool muted_ = false;
    Vec3 listenerPosition_;
    Quat listenerOrientation_;
};

}  // namespace hh::audio
