/*
 * Turns SDL events into the engine's input events, with the left mouse button posing as a finger
 * so that touch and mouse share one path. setSizes stores the scales that translate uses to bring
 * both kinds of position to drawable pixels, so it has to run again whenever the window changes
 * size, before that event is translated. Lifecycle events take a separate route through the static
 * lifecycle(), which needs no object state.
 */
#include "platform/render/gl/SdlInput.h"

#include "platform/render/gl/DisplayCutout.h"

namespace hh::render::gl {
namespace {

// Scancodes name the place of a key, not its letter, so W, A, S and D keep their shape on other
// keyboard layouts. Keys not listed give nullopt and produce no event.
std::optional<input::Key> keyOf(SDL_Scancode code) {
    using input::Key;
    switch (code) {
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_F3:
            return Key::F3;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        // Android's back button.
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

// Both ids are kept, so equal finger numbers on two touch devices stay distinct.
input::FingerId fingerOf(const SDL_TouchFingerEvent& f) {
    return {std::int64_t(f.touchId), std::int64_t(f.fingerId)};
}

}  // namespace

void SdlInput::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // Sizes are raised to at least 1, so a window reported as 0 wide cannot cause a division by
    // zero below.
    drawableWidth_ = float(std::max(1, drawableWidth));
    drawableHeight_ = float(std::max(1, drawableHeight));
    // Drawable pixels per window unit: a 1280 wide window with a 2560 wide drawable gives 2, and a
    // mouse at x = 100 is reported at 200.
    mouseScaleX_ = drawableWidth_ / float(std::max(1, windowWidth));
    mouseScaleY_ = drawableHeight_ / float(std::max(1, windowHeight));
}

// Being a pure scale with no offset, this serves for relative motion as well as positions.
Vec2 SdlInput::mousePixels(float x, float y) const {
    return {x * mouseScaleX_, y * mouseScaleY_};
}
// SDL gives fingers as fractions, so 0.5 across a 1280 wide drawable becomes 640. Movements are
// fractions too and convert the same way.
Vec2 SdlInput::fingerPixels(float x, float y) const {
    return {x * drawableWidth_, y * drawableHeight_};
}

void SdlInput::translate(const SDL_Event& e, std::vector<input::InputEvent>& out) const {
    using namespace input;
    switch (e.type) {
        case SDL_QUIT:
            out.push_back(Quit{});
            break;
        case SDL_FINGERDOWN:
            out.push_back(FingerDown{fingerOf(e.tfinger), fingerPixels(e.tfinger.x, e.tfinger.y)});
            break;
        case SDL_FINGERMOTION:
            out.push_back(FingerMove{fingerOf(e.tfinger), fingerPixels(e.tfinger.x, e.tfinger.y),
                                     fingerPixels(e.tfinger.dx, e.tfinger.dy)});
            break;
        case SDL_FINGERUP:
            out.push_back(FingerUp{fingerOf(e.tfinger), fingerPixels(e.tfinger.x, e.tfinger.y)});
            break;
        // Mouse events SDL makes up from a finger would report that finger twice.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button acts as a finger. Down, move and up all carry kMouseFinger, so
            // they read as one continuous touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                out.push_back(FingerDown{kMouseFinger, mousePixels(float(e.button.x), float(e.button.y))});
            else
                out.push_back(FingerUp{kMouseFinger, mousePixels(float(e.button.x), float(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // The state holds the buttons down during the move: with neither left nor right held
            // nothing is reported, and with both the FingerMove comes before the LookDrag.
            if (e.motion.state & SDL_BUTTON_LMASK)
                out.push_back(FingerMove{kMouseFinger, mousePixels(float(e.motion.x), float(e.motion.y)),
                                         mousePixels(float(e.motion.xrel), float(e.motion.yrel))});
            if (e.motion.state & SDL_BUTTON_RMASK)
                out.push_back(LookDrag{mousePixels(float(e.motion.xrel), float(e.motion.yrel))});
            break;
        case SDL_KEYDOWN:
            // Repeats from a held key are passed on marked as such; SdlWindow relies on the mark
            // to toggle fullscreen once per F11 press.
            if (auto key = keyOf(e.key.keysym.scancode)) out.push_back(KeyDown{*key, e.key.repeat != 0});
            break;
        case SDL_KEYUP:
            if (auto key = keyOf(e.key.keysym.scancode)) out.push_back(KeyUp{*key});
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back(FocusGained{});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.push_back(FocusLost{});
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The size comes from the last setSizes, not from the event, whose numbers are
                    // in window units. SdlWindow calls updateSizes just before translating this
                    // event for that reason.
                    out.push_back(Resized{int(drawableWidth_), int(drawableHeight_)});
                    // A new size may come with the cut-out on another side.
                    if (auto cutout = displayCutout()) out.push_back(*cutout);
                    break;
                default:
                    break;
            }
            break;
        // Turned from one landscape to the other: the same size, the cut-out
        // on the other side.
        case SDL_DISPLAYEVENT:
            // Other display events are dropped, and a turn adds nothing when displayCutout() has
            // no value.
            if (e.display.event == SDL_DISPLAYEVENT_ORIENTATION)
                if (auto cutout = displayCutout()) out.push_back(*cutout);
            break;
        default:
            break;
    }
}

// SdlWindow calls this from its event watch, possibly on another thread, so it must stay free of
// member state. pollEvents also uses it to skip what the watch has handled, so a type added here
// no longer reaches translate.
std::optional<input::InputEvent> SdlInput::lifecycle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            return input::WillEnterBackground{};
        case SDL_APP_DIDENTERFOREGROUND:
            return input::DidEnterForeground{};
        case SDL_APP_TERMINATING:
            return input::Terminating{};
        case SDL_APP_LOWMEMORY:
            return input::LowMemory{};
        default:
            return std::nullopt;
    }
}

}  // namespace hh::render::gl
