// Draws the engine's scene into the window at the end of every frame (after
// the frame's removals, before a requested scene load, so the loading panel
// is on screen while the next scene loads), and hands window input to the UI.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"

namespace hh {

class UiSystem;

class Presenter : public EngineSystem {
public:
    Presenter(Engine& engine, render::Window& window, UiSystem& ui) : engine_(engine), window_(window), ui_(ui) {}
    void endFrame() override;
    void setOverlay(bool on) { overlay_ = on; }
    bool overlay() const { return overlay_; }
    void setFps(float fps) { fps_ = fps; }

private:
    Engine& engine_;
    render::Window& window_;
    UiSystem& ui_;
    render::RenderFrame frame_;
    bool overlay_ = false;
    float fps_ = 0;
};

struct Options;
// Runs the game in a window until it is closed (or --frames N have run and,
// with --screenshot, the picture is written). Returns the exit code.
int runWindow(Engine& engine, const Options& options, std::string firstScene);

}  // namespace hh
