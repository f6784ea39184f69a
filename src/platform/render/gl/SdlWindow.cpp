#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/render/gl/SdlInput.h"

namespace hh::render::gl {
namespace {

class SdlWindow final : public Window {
  public:
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow() override;

    void pollEvents(std::vector<input::InputEvent>& out) override;
    void setLifecycleHandler(std::function<void(const input::InputEvent&)> handler) override;
    void present() override;
    int width() const override { return drawableSize().first; }
    int height() const override { return drawableSize().second; }
    bool fullscreen() const override;
    void setFullscreen(bool on) override;
    bool suspended() const override { return suspended_.load(); }
    Renderer& renderer() override { return *renderer_; }

  private:
    void open(const WindowOptions& options);
    void close();
    static int watch(void* self, SDL_Event* e);
    void onLifecycle(const input::InputEvent& e);
    std::pair<int, int> drawableSize() const;
    void updateSizes();
    void rebuildRenderer();

    bool videoInit_ = false, ttfInit_ = false, watching_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    SdlInput input_;
    bool hidden_ = false;
    FontSource font_;
    // Fullscreen without a window manager: a borderless window over the
    // display, and the window's place and size to go back to.
    bool borderlessFullscreen_ = false;
    SDL_Rect windowed_{};

    std::atomic<bool> suspended_{false};
    std::mutex lifecycleMutex_;
    std::function<void(const input::InputEvent&)> lifecycleHandler_;
    std::vector<input::InputEvent> pendingLifecycle_;
};

// Why SDL draws nowhere: no display named, or the one named cannot be reached
// (SDL then falls back to drawing nowhere as well).
std::string noDisplay() {
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return std::string("no display to show the window on (") + name + "=" + value +
                   " cannot be reached)";
    return "no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)";
}

// With no display SDL falls back to a video driver that draws nowhere, and a
// window meant to be seen would run unseen at full speed until killed.
bool drawsNowhere() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

[[noreturn]] void failSdl(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

SdlWindow::SdlWindow(const WindowOptions& options)
    : hidden_(options.hidden), font_{options.fontPath, options.fontBytes} {
    try {
        open(options);
    } catch (...) {
        close();
        throw;
    }
}

SdlWindow::~SdlWindow() {
    close();
}

void SdlWindow::open(const WindowOptions& options) {
    // Hints are read when the window is made, so they go first.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) failSdl("cannot start SDL video");
    videoInit_ = true;
    if (!options.hidden && drawsNowhere()) throw NoDisplay(noDisplay());
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    ttfInit_ = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options.width), std::max(1, options.height), flags);
    if (!window_) failSdl("cannot create the window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) failSdl("cannot create an OpenGL ES 3.0 context");
    if (SDL_GL_MakeCurrent(window_, context_) != 0) failSdl("cannot use the OpenGL ES context");
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0)
        throw std::runtime_error(std::string("OpenGL ES 3.0 is needed, the driver gives ") +
                                 (version ? version : "nothing"));
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    updateSizes();

    renderer_ = std::make_unique<GlRenderer>(*this, font_, options.hidden);
    SDL_AddEventWatch(&SdlWindow::watch, this);
    watching_ = true;
}

void SdlWindow::close() {
    if (watching_) SDL_DelEventWatch(&SdlWindow::watch, this);
    watching_ = false;
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ttfInit_) TTF_Quit();
    ttfInit_ = false;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoInit_ = false;
}

std::pair<int, int> SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlWindow::updateSizes() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    auto [dw, dh] = drawableSize();
    input_.setSizes(ww, wh, dw, dh);
}

// Runs inside SDL_PushEvent, on whatever thread sent the event: on Android the
// lifecycle arrives this way while the main loop may already be blocked.
int SdlWindow::watch(void* self, SDL_Event* e) {
    if (auto event = SdlInput::lifecycle(*e)) static_cast<SdlWindow*>(self)->onLifecycle(*event);
    return 1;
}

void SdlWindow::onLifecycle(const input::InputEvent& e) {
    // No GL call may follow the notice of going to the background.
    if (std::holds_alternative<input::WillEnterBackground>(e)) suspended_ = true;
    if (std::holds_alternative<input::DidEnterForeground>(e)) suspended_ = false;
    std::lock_guard lock(lifecycleMutex_);
    if (lifecycleHandler_)
        lifecycleHandler_(e);
    else
        pendingLifecycle_.push_back(e);
}

void SdlWindow::setLifecycleHandler(std::function<void(const input::InputEvent&)> handler) {
    std::lock_guard lock(lifecycleMutex_);
    lifecycleHandler_ = std::move(handler);
}

void SdlWindow::pollEvents(std::vector<input::InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The watch has handled these already.
        if (SdlInput::lifecycle(e)) continue;
        // The system made a new GL context (Android, back from the
        // background, when it dropped the old one): every GL object is gone.
        if (e.type == SDL_RENDER_DEVICE_RESET) {
            rebuildRenderer();
            continue;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSizes();
        std::size_t before = out.size();
        input_.translate(e, out);
        if (out.size() > before) {
            const auto* key = std::get_if<input::KeyDown>(&out.back());
            if (key && key->key == input::Key::F11 && !key->repeat) setFullscreen(!fullscreen());
        }
    }
    std::lock_guard lock(lifecycleMutex_);
    out.insert(out.end(), pendingLifecycle_.begin(), pendingLifecycle_.end());
    pendingLifecycle_.clear();
}

void SdlWindow::rebuildRenderer() {
    // The context current now is the system's new one; the old names mean
    // nothing in it, so they are forgotten, not deleted.
    if (SDL_GLContext current = SDL_GL_GetCurrentContext()) context_ = current;
    renderer_->forgetContext();
    renderer_.reset();
    renderer_ = std::make_unique<GlRenderer>(*this, font_, hidden_);
}

void SdlWindow::present() {
    if (suspended_ || hidden_) return;
    SDL_GL_SwapWindow(window_);
}

bool SdlWindow::fullscreen() const {
    return borderlessFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Fullscreen is a request to the window manager; with none (a bare X server)
// nobody grows the window, while SDL takes it to be the display's size and
// the picture is drawn for a window that never comes. A window manager draws
// a frame round the window, so a window without one is made borderless and
// laid over the display instead.
void SdlWindow::setFullscreen(bool on) {
    if (hidden_ || on == fullscreen()) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool managed = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
                         (top > 0 || left > 0 || bottom > 0 || right > 0);
    if (on && managed) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (on) {
        SDL_Rect display;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        borderlessFullscreen_ = true;
    } else if (borderlessFullscreen_) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        SDL_SetWindowBordered(window_, SDL_TRUE);
        borderlessFullscreen_ = false;
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    updateSizes();
}

}  // namespace

bool displayAvailable(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    const bool nowhere = drawsNowhere();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (nowhere) why = noDisplay();
    return !nowhere;
}

std::unique_ptr<Window> createGlWindow(const WindowOptions& options) {
    return std::make_unique<SdlWindow>(options);
}

}  // namespace hh::render::gl
