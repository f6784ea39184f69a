// Records a session as it is played (app/replay/Recording.h has the format):
// an engine system that sees every frame's input through the UI's input tap
// and its time step, and fingerprints the state once per simulated second.
//
// What reaches the game outside the input path is told to it by whoever
// does it: a scenario's acting commands (noteCommand) and a joystick held by
// the scripted fingers (noteStick). A driver's physics queries between
// frames (the autopilot looks ahead with rays) bring the bodies up to date
// with the transforms early, which changes Bullet's broad phase and so the
// next step: the recorder notices them and records each as a sync. The file is flushed at each fingerprint,
// so a run that crashes leaves a recording up to its last second.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/replay/Recording.h"
#include "platform/core/Engine.h"

namespace hh::replay {

class Recorder : public EngineSystem {
  public:
    // Opens `path` for writing and writes the header; null with `error` set
    // when it cannot be written. `header` names the seed, the mode, the
    // language, the ads, the assets and the data folder's documents (its
    // items are ignored).
    static std::unique_ptr<Recorder> open(Engine& engine, const std::string& path, const Recording& header,
                                          std::string& error);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void command(const std::string& line);
    void stick(Vec2 value);
    // Writes the end line and closes the file; false when a write failed.
    bool finish(std::string& error);
    const std::string& path() const { return path_; }
    std::uint64_t frames() const { return frames_; }

    void input(float dt) override;
    void endFrame() override;

  private:
    Recorder(Engine& engine, std::string path, std::FILE* file);
    void line(const std::string& text);
    void flushFrames();
    // A physics sync since the last frame or note (a driver's query) goes
    // in before what comes next.
    void noteSyncs();
    // The screen's size when it changed since it was last written.
    void noteScreen();

    Engine& engine_;
    std::string path_;
    std::FILE* file_;
    bool failed_ = false;
    std::vector<std::string> pending_;  // this frame's lines, before its f
    std::uint64_t runFrames_ = 0;       // frames not yet written, all of `runStep_`
    float runStep_ = 0;
    float writtenStep_ = 0;
    std::uint64_t frames_ = 0;
    std::int64_t lastSecond_ = 0;
    int screenW_ = 0, screenH_ = 0;
    std::uint64_t syncsSeen_ = 0;
};

// What a driver does to the game outside its input, for a recording in
// progress (nothing without one).
void noteCommand(Engine& engine, const std::string& line);
void noteStick(Engine& engine, Vec2 value);

}  // namespace hh::replay
