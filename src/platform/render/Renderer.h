// The presentation side of the window build: a window that delivers input and
// a renderer that draws a RenderFrame into it. The real ones live in
// render/gl (SDL2 and OpenGL ES 3); nothing here names a library type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/InputEvents.h"
#include "platform/render/RenderFrame.h"

namespace hh::render {

// An RGBA image, 8 bits a channel, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    const std::uint8_t* pixel(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// Counters for tests and benchmarks; they say what work a frame caused.
struct RenderStats {
    std::uint64_t frames = 0;
    std::uint64_t drawCalls = 0;       // in the last frame
    std::uint64_t textRasterized = 0;  // labels and 3D texts turned into textures, ever
    std::size_t textCacheEntries = 0;  // textures held now
    std::size_t textCacheBytes = 0;
    int patternTextures = 0;             // material tiles generated and held now
    std::size_t patternBytes = 0;        // their memory, mipmaps included
    double patternMilliseconds = 0;      // spent generating them (on worker threads), ever
    double patternWaitMilliseconds = 0;  // of which the drawing thread waited for, ever
    std::uint64_t shadowRenders = 0;     // shadow maps drawn anew, ever
};

// What the renderer spends on a frame. Full: shadows and the camera's
// full-screen pass; Low, for weak phones: neither (materials stay).
enum class Quality { Full, Low };

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void setQuality(Quality q) = 0;
    virtual Quality quality() const = 0;
    // Draws the frame into the window's back buffer (or the offscreen target of
    // a hidden window). Does nothing while the app is in the background.
    virtual void render(const RenderFrame& frame) = 0;
    // What the last render() drew, upright. Call before Window::present().
    virtual Image readPixels() = 0;
    // readPixels() written as a PNG. On failure returns false and sets `error`
    // to a message that names the file.
    virtual bool saveScreenshot(const std::string& path, std::string* error) = 0;
    // Size in pixels that a label's text takes; wrapWidth 0 breaks only at "\n".
    virtual Vec2 measureText(const std::string& text, float fontSize, float wrapWidth) = 0;
    virtual RenderStats stats() const = 0;
};

// Thrown when a window that is to be seen is asked for and there is no
// display to show it on (the video system falls back to drawing nowhere).
struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title = "Hollow House";
    int width = 1280;  // pixels
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;  // off for benchmarks
    // No window on screen: drawing goes to an offscreen target of width x
    // height, for tests and screenshots without a visible desktop.
    bool hidden = false;
    // Must cover every language the game shows; no fallback face is used.
    // The game reads it through its asset source and hands over the bytes,
    // which `fontPath` then only names; without them the file is opened.
    std::string fontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    std::shared_ptr<const std::string> fontBytes;
};

class Window {
  public:
    virtual ~Window() = default;
    // Appends the input that arrived since the last call. F11 has already
    // toggled fullscreen when its key event is seen.
    virtual void pollEvents(std::vector<input::InputEvent>& out) = 0;
    // Lifecycle events go to `handler` the moment they arrive, possibly on
    // another thread and with the main loop blocked behind it (the OS may give
    // no more time); with no handler they come out of pollEvents instead.
    virtual void setLifecycleHandler(std::function<void(const input::InputEvent&)> handler) = 0;
    // Shows the frame drawn since the last call.
    virtual void present() = 0;
    virtual int width() const = 0;  // drawable pixels
    virtual int height() const = 0;
    virtual bool fullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;
    // True between WillEnterBackground and DidEnterForeground: no drawing.
    virtual bool suspended() const = 0;
    // A new one after the GL context had to be made again (back from the
    // background on a phone): ask for it each frame, keep no reference.
    virtual Renderer& renderer() = 0;
};

}  // namespace hh::render
