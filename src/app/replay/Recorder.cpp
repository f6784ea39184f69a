/*
 * Writes a session to a text file while it runs: the header first, then runs of equal frames, with
 * the input lines that precede them. The input tap, command and stick queue their lines in
 * pending_; input(dt) then closes the earlier run, writes the queue and counts the frame. endFrame
 * adds a fingerprint when a later simulated second is reached, and finish writes the end line and
 * closes the file. A failed write sets failed_, which stays set until finish reports it.
 */
#include "app/replay/Recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/UiSystem.h"

namespace hh::replay {

std::unique_ptr<Recorder> Recorder::open(Engine& engine, const std::string& path, const Recording& header,
                                         std::string& error) {
    if (!engine.system<UiSystem>()) {
        error = "a recording needs the UI system";
        return nullptr;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = path + ": cannot be written: " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<Recorder> r(new Recorder(engine, path, f));
    r->line(std::string(kMagic) + " " + std::to_string(kFormatVersion));
    r->line(std::string("game ") + kGameVersion);
    r->line("seed " + std::to_string(header.seed));
    if (header.mode) r->line("mode " + std::to_string(*header.mode));
    r->line("language " + quotedText(header.language));
    r->line(header.localAds ? "ads local" : "ads scripted");
    for (const std::string& dir : header.assets) r->line("assets " + quotedText(dir));
    if (!header.pack.empty()) r->line("pack " + quotedText(header.pack));
    // A document without bytes is written as a bare none, so one whose text is "none", written in
    // quotes, stays distinct.
    for (const auto& [name, bytes] : header.documents)
        r->line("document " + name + " " + (bytes ? quotedText(*bytes) : std::string("none")));
    r->line("body");
    if (r->failed_) {
        error = path + ": cannot be written";
        return nullptr;
    }
    return r;
}

Recorder::Recorder(Engine& engine, std::string path, std::FILE* file)
    : engine_(engine), path_(std::move(path)), file_(file) {
    // Starting from the current second keeps endFrame from writing a fingerprint for a second
    // already begun.
    lastSecond_ = secondOf(engine.time().time);
    engine.system<UiSystem>()->setInputTap([this](const std::vector<input::InputEvent>& events) {
        if (!file_) return;
        noteSyncs();
        noteScreen();
        for (const auto& e : events) pending_.push_back(eventLine(e));
    });
}

Recorder::~Recorder() {
    std::string ignored;
    finish(ignored);
}

void Recorder::line(const std::string& text) {
    if (!file_) return;
    if (std::fputs(text.c_str(), file_) < 0 || std::fputc('\n', file_) < 0) failed_ = true;
}

// Several syncs since the last look become one line, as the counter is compared just for a change.
void Recorder::noteSyncs() {
    auto* physics = engine_.system<PhysicsSystem>();
    if (!physics || physics->syncs() == syncsSeen_) return;
    syncsSeen_ = physics->syncs();
    pending_.push_back("sync");
}

void Recorder::noteScreen() {
    Vec2 size = engine_.system<UiSystem>()->screenSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w == screenW_ && h == screenH_) return;
    screenW_ = w;
    screenH_ = h;
    pending_.push_back("screen " + std::to_string(w) + " " + std::to_string(h));
}

void Recorder::command(const std::string& text) {
    noteSyncs();
    // What the command builds lays itself out for the screen there is.
    noteScreen();
    pending_.push_back("do " + text);
}

void Recorder::stick(Vec2 v) {
    noteSyncs();
    noteScreen();
    pending_.push_back("stick " + stepText(v.x) + " " + stepText(v.y));
}

// Example: 3 frames of 0.5, then input and 2 more of 0.5, give "f 3 0.5", the input lines and "f
// 2".
void Recorder::flushFrames() {
    if (runFrames_ == 0) return;
    // The step only when it differs from the one written last.
    if (runStep_ != writtenStep_)
        line("f " + std::to_string(runFrames_) + " " + stepText(runStep_));
    else
        line("f " + std::to_string(runFrames_));
    writtenStep_ = runStep_;
    runFrames_ = 0;
}

void Recorder::input(float dt) {
    // A frame with input of its own, or of another length, starts a new run.
    if (!pending_.empty() || dt != runStep_) {
        // The earlier run must be written first, or its frames would be replayed after this input.
        flushFrames();
        for (const std::string& l : pending_) line(l);
        pending_.clear();
        runStep_ = dt;
    }
    ++runFrames_;
    ++frames_;
}

void Recorder::endFrame() {
    // The frame's own syncs happen in the replay too.
    if (auto* physics = engine_.system<PhysicsSystem>()) syncsSeen_ = physics->syncs();
    std::int64_t second = secondOf(engine_.time().time);
    if (second <= lastSecond_) return;
    lastSecond_ = second;
    // The frames so far go before the hash, which describes the state after them. runStep_ stays,
    // so an equal next frame just counts up from 0 again.
    flushFrames();
    line(hashLine(second, hashState(engine_)));
    if (file_ && std::fflush(file_) != 0) failed_ = true;
}

// A second call, such as the destructor's after an explicit finish, writes nothing.
bool Recorder::finish(std::string& error) {
    if (!file_) return !failed_;
    flushFrames();
    // What was done after the last frame never reached the game.
    line("end " + std::to_string(frames_));
    // Buffered text may reach the disk here, so a full disk can first show up now.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) error = path_ + ": the recording could not be written whole";
    return !failed_;
}

void noteCommand(Engine& engine, const std::string& line) {
    if (auto* r = engine.system<Recorder>()) r->command(line);
}

void noteStick(Engine& engine, Vec2 value) {
    if (auto* r = engine.system<Recorder>()) r->stick(value);
}

}  // namespace hh::replay
