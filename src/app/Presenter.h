// Draws the engine's scene into the window at the end of every frame (after
// the frame's removals, before a requested scene load, so the loading panel
// is on screen while the next scene loads), and hands window input to the UI.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"

namespace hh {

class UiSystem;

class Presenter : public EngineSystem {
  public:
    Presenter(Engine& engine, render::Window& window, UiSystem& ui)
        : engine_(engine), window_(window), ui_(ui) {}
    void endFrame() override;
    void setOverlay(bool on) { overlay_ = on; }
    bool overlay() const { return overlay_; }
    void setFps(float fps) { fps_ = fps; }
    // What the renderer spends when --graphics forces it; without, the
    // "Graphics" setting as it is at each frame (the settings panel changes
    // it while the game runs). Given to the renderer every frame, since one
    // made again after a lost context starts at its default.
    void forceQuality(std::optional<render::Quality> q) { forced_ = q; }

  private:
    Engine& engine_;
    render::Window& window_;
    UiSystem& ui_;
    render::RenderFrame frame_;
    bool overlay_ = false;
    float fps_ = 0;
    std::optional<render::Quality> forced_;
};

struct Options;
struct ScreenSize;

// An offscreen window that draws the scene only when a picture is asked for:
// the scenario runner's screenshot command (--scenario with --shots).
class ShotWindow {
  public:
    // Null, with `error` set, when no window can be opened (no display).
    static std::unique_ptr<ShotWindow> open(Engine& engine, const ScreenSize& size, std::string& error);
    ~ShotWindow();
    // Draws the scene as it is now and writes it to `path` as a PNG.
    bool shoot(const std::string& path, std::string& error);
    // As the presenter's: forced, or the setting at each picture.
    void forceQuality(std::optional<render::Quality> q) { forced_ = q; }

  private:
    ShotWindow(Engine& engine, std::unique_ptr<render::Window> window);
    Engine& engine_;
    std::unique_ptr<render::Window> window_;
    render::RenderFrame frame_;
    std::optional<render::Quality> forced_;
};

// The graphics --graphics forces on this run, or nothing without it.
std::optional<render::Quality> forcedQuality(const Options& options);
// The graphics of this frame: `forced` when given, else the "Graphics" setting.
render::Quality graphicsQuality(Engine& engine, std::optional<render::Quality> forced);

// Whether there is a display for the window; when not, says so on stderr
// with how to run the game without one.
bool canShowWindow();

// Runs the game in a window until it is closed (or --frames N have run and,
// with --screenshot, the picture is written). Returns the exit code.
int runWindow(Engine& engine, const Options& options, std::string firstScene);

namespace replay {
class Replayer;
}
// Plays a recording in a window, to watch it: its frames with their recorded
// steps at the window's pace, until it ends or the window is closed. The
// picture follows the window's size, the game the recorded screen's. Returns
// the replay's exit code (or 3 without a window).
int runWindowReplay(Engine& engine, const Options& options, replay::Replayer& replayer);

}  // namespace hh
