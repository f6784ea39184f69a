// Plays a recording (app/replay/Recording.h) again on an engine set up as
// the recording says: before each frame what the recorded frame took (the
// scenario's acting commands, the held joystick, the screen size, the input
// events, and nothing else), then the frame with the recorded step; at each
// recorded fingerprint, the replay's own, compared part by part.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "app/replay/Recording.h"

namespace hh {

class Engine;

namespace replay {

class Fingerprints;

class Replayer {
  public:
    // Runs a scenario command line; false with `error` set when it is not one.
    using RunCommand = std::function<bool(const std::string& line, int lineNo, std::string& error)>;

    // Adds the engine system that fingerprints the replay.
    Replayer(Engine& engine, const Recording& recording, RunCommand runCommand);

    // Runs the next frame; false once the recording has no more (or the
    // game quit, or a line could not be followed).
    bool step();
    // Reports how it went: 0 every fingerprint matched, 1 the replay
    // diverged, 2 a line that cannot be followed or a truncated recording.
    int finish(std::FILE* out);

    std::uint64_t frames() const { return frames_; }
    bool diverged() const { return divergence_.has_value(); }

  private:
    // Takes the items before the next frames line; false at the end.
    bool takeUntilFrames();
    void compare(const Item& hash);

    Engine& engine_;
    const Recording& recording_;
    RunCommand runCommand_;
    Fingerprints* fingerprints_;
    std::size_t next_ = 0;
    std::uint64_t runLeft_ = 0;
    float runStep_ = 0;
    std::vector<input::InputEvent> events_;
    std::uint64_t frames_ = 0;
    int matched_ = 0;
    std::optional<std::string> divergence_;
    std::optional<std::string> broken_;
    bool ended_ = false;
};

}  // namespace replay
}  // namespace hh
