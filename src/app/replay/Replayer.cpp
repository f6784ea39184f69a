/*
 * Feeds a recording to the engine frame by frame and checks the engine's state against the
 * recorded hashes. When a run of frames is used up, step calls takeUntilFrames, which applies the
 * items up to the next frames line and gathers input in events_; step then pushes those events and
 * runs the frame. Fingerprints hashes the state as an engine system, and compare reads its latest
 * result when a hash item comes up. The first failure is kept in broken_ or divergence_, which
 * finish turns into a message and a return code once stepping is over.
 */
#include "app/replay/Replayer.h"

#include <cinttypes>

#include "app/Fingers.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/UiSystem.h"

namespace hh::replay {

// The replay's fingerprint at the end of the first frame of each second, at
// the same point of the frame as the recorder takes its own.
class Fingerprints : public EngineSystem {
  public:
    // The second the engine is already in gets no fingerprint: with the clock at 0, the first is
    // due when a frame ends at 1.0 or later.
    explicit Fingerprints(Engine& engine) : engine_(engine), lastSecond_(secondOf(engine.time().time)) {}
    void endFrame() override {
        std::int64_t second = secondOf(engine_.time().time);
        // A long frame can jump over seconds: from 0.9 to 3.2 it gives one fingerprint, for second
        // 3.
        if (second <= lastSecond_) return;
        lastSecond_ = second;
        latest_ = hashState(engine_);
        latestSecond_ = second;
        latestFrame_ = engine_.time().frameCount + 1;
    }
    StateHash latest_;
    std::int64_t latestSecond_ = -1;
    std::uint64_t latestFrame_ = 0;

  private:
    Engine& engine_;
    std::int64_t lastSecond_;
};

Replayer::Replayer(Engine& engine, const Recording& recording, RunCommand runCommand)
    : engine_(engine),
      recording_(recording),
      runCommand_(std::move(runCommand)),
      fingerprints_(&engine.addSystem(std::make_unique<Fingerprints>(engine))) {}

// False covers three ends that finish tells apart: broken_ set by a failed command, ended_ set by
// the end line, or neither when the items run out.
bool Replayer::takeUntilFrames() {
    UiSystem& ui = *engine_.system<UiSystem>();
    while (next_ < recording_.items.size()) {
        const Item& it = recording_.items[next_++];
        auto where = recording_.path + ":" + std::to_string(it.line);
        switch (it.kind) {
            case Item::Kind::Screen:
                ui.setScreenSize(static_cast<int>(it.vector.x), static_cast<int>(it.vector.y));
                break;
            case Item::Kind::Command: {
                std::string err;
                if (!runCommand_(it.command, it.line, err)) {
                    broken_ = where + ": " + err;
                    return false;
                }
                break;
            }
            case Item::Kind::Stick:
                holdStick(engine_, it.vector);
                break;
            case Item::Kind::Sync:
                if (auto* physics = engine_.system<PhysicsSystem>()) physics->syncTransforms();
                break;
            case Item::Kind::Event:
                // Held back until step has emptied the UI queue; pushed here, they would be
                // dropped with it.
                events_.push_back(it.event);
                break;
            case Item::Kind::Hash:
                // Items are taken when runLeft_ is zero, so the frames listed before this hash
                // have all run and the latest fingerprint is the one to compare.
                compare(it);
                break;
            case Item::Kind::End:
                ended_ = true;
                if (it.count != frames_ && !divergence_)
                    divergence_ = where + ": the recording ran " + std::to_string(it.count) +
                                  " frames, the replay " + std::to_string(frames_);
                return false;
            case Item::Kind::Frames:
                runLeft_ = it.count;
                runStep_ = it.step;
                return true;
        }
    }
    return false;
}

bool Replayer::step() {
    if (broken_) return false;
    if (runLeft_ == 0 && !takeUntilFrames()) return false;
    // Asked after the items are taken, so a game that quits in its last recorded frame reaches the
    // end line first and does not count as diverged.
    if (engine_.quitRequested()) {
        if (!divergence_)
            divergence_ = recording_.path + ": the game quit after " + std::to_string(frames_) +
                          " frames of the replay, with more recorded";
        return false;
    }
    UiSystem& ui = *engine_.system<UiSystem>();
    // Exactly what the recorded frame took: what a command pushed on its
    // way (a lifecycle notice) was recorded as the frame's own events.
    ui.dropQueued();
    for (const auto& e : events_) ui.push(e);
    // In a run of 3 frames the first gets the events and the other two get none.
    events_.clear();
    engine_.frame(runStep_);
    --runLeft_;
    ++frames_;
    return true;
}

void Replayer::compare(const Item& it) {
    if (divergence_) return;
    const Fingerprints& f = *fingerprints_;
    auto where = recording_.path + ":" + std::to_string(it.line) + ": second " + std::to_string(it.second);
    if (f.latestSecond_ != it.second) {
        divergence_ = where + ": the replay took no fingerprint then (its last was at second " +
                      std::to_string(f.latestSecond_) + ")";
        return;
    }
    if (f.latest_ == it.hash) {
        ++matched_;
        return;
    }
    std::string parts;
    for (std::size_t p = 0; p < kStatePartCount; ++p)
        if (f.latest_.parts[p] != it.hash.parts[p]) {
            char buf[64];
            std::snprintf(buf, sizeof buf, " (recorded %08" PRIx32 ", replayed %08" PRIx32 ")",
                          it.hash.parts[p], f.latest_.parts[p]);
            parts += (parts.empty() ? "" : ", ") + std::string(kStatePartNames[p]) + buf;
        }
    divergence_ = where + " (frame " + std::to_string(f.latestFrame_) + "): the replay differs in " + parts;
}

int Replayer::finish(std::FILE* out) {
    // The fingerprints and the end line after the last frame.
    if (!broken_ && runLeft_ == 0) takeUntilFrames();
    // A line that cannot be followed outranks a divergence, and a divergence outranks a missing
    // end line: a truncated recording that also diverged returns 1.
    if (broken_) {
        std::fprintf(out, "replay: %s\n", broken_->c_str());
        return 2;
    }
    if (divergence_) {
        std::fprintf(out, "replay: DIVERGED %s\n", divergence_->c_str());
        return 1;
    }
    if (!ended_) {
        std::fprintf(
            out,
            "replay: %s:%d: truncated: the recording stops without its end line (the run that made it "
            "did not finish); %" PRIu64 " frames replayed, %d fingerprints matched\n",
            recording_.path.c_str(), recording_.lines, frames_, matched_);
        return 2;
    }
    int hashes = 0;
    for (const Item& it : recording_.items) hashes += it.kind == Item::Kind::Hash;
    std::fprintf(out, "replayed %s: %" PRIu64 " frames, %.2f s of game time, %d of %d fingerprints matched\n",
                 recording_.path.c_str(), frames_, engine_.time().time, matched_, hashes);
    return 0;
}

}  // namespace hh::replay
