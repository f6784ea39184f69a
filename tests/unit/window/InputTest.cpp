/*
 * Pushes hand-built SDL events into SDL's own queue and checks what a real window makes of them.
 * The builders fill an SDL_Event, deliver() pushes it and polls the window, and same() compares
 * the result with the expected engine event. The queue belongs to the whole process, so the
 * fixture empties it before a test pushes its own. Lifecycle events take a second path: with a
 * handler set they reach it during the push, and without one they come out of polling like the
 * rest.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>

#include "Support.h"

namespace hh::render {
namespace {

using namespace testing;
using namespace input;

// Positions and movements are fractions of the window, as SDL reports touches: on the 1280x720
// test window x = 0.5 stands for pixel 640 and dy = 0.25 for 180 pixels. Touch device and finger
// number together make the engine's id, here {3, 7}.
SDL_Event finger(Uint32 type, SDL_TouchID touch, SDL_FingerID id, float x, float y, float dx = 0,
                 float dy = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    return e;
}
// Mouse positions are already in pixels, unlike touches. SDL marks a mouse event it made from a
// touch with SDL_TOUCH_MOUSEID in the which field; such an event has to vanish, or one touch would
// count as two fingers.
SDL_Event button(Uint32 type, Uint8 which, Uint32 mouse, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.which = mouse;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// The state is the mask of buttons held during the move, not a button that changed, so one motion
// can carry a left drag and a right drag at once, or neither.
SDL_Event motion(Uint32 state, Uint32 mouse, int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.which = mouse;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}
SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}
// No size is filled in, so the 1280x720 expected from a size change has to come from the window
// itself.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Events compare by kind and fields; positions to a hundredth of a pixel.
bool same(const InputEvent& a, const InputEvent& b) {
    if (a.index() != b.index()) return false;
    auto v = [](Vec2 p, Vec2 q) { return std::abs(p.x - q.x) < 0.01f && std::abs(p.y - q.y) < 0.01f; };
    if (auto* x = std::get_if<FingerDown>(&a)) {
        auto& y = std::get<FingerDown>(b);
        return x->id == y.id && v(x->position, y.position);
    }
    if (auto* x = std::get_if<FingerMove>(&a)) {
        auto& y = std::get<FingerMove>(b);
        return x->id == y.id && v(x->position, y.position) && v(x->delta, y.delta);
    }
    if (auto* x = std::get_if<FingerUp>(&a)) {
        auto& y = std::get<FingerUp>(b);
        return x->id == y.id && v(x->position, y.position);
    }
    if (auto* x = std::get_if<KeyDown>(&a))
        return x->key == std::get<KeyDown>(b).key && x->repeat == std::get<KeyDown>(b).repeat;
    if (auto* x = std::get_if<KeyUp>(&a)) return x->key == std::get<KeyUp>(b).key;
    if (auto* x = std::get_if<LookDrag>(&a)) return v(x->delta, std::get<LookDrag>(b).delta);
    if (auto* x = std::get_if<Resized>(&a))
        return x->width == std::get<Resized>(b).width && x->height == std::get<Resized>(b).height;
    // Kinds with no branch above, such as Quit and FocusLost, match by kind alone. A new kind with
    // fields needs its own branch, or differing values would pass.
    return true;
}

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = openHiddenWindow();
        std::vector<InputEvent> ignored;
        window_->pollEvents(ignored);  // whatever the X server said on opening
    }
    // Returns everything that was waiting, not only what e became, so a leftover event shows up as
    // a wrong count.
    std::vector<InputEvent> deliver(SDL_Event e) {
        SDL_PushEvent(&e);
        std::vector<InputEvent> out;
        window_->pollEvents(out);
        return out;
    }
    std::unique_ptr<Window> window_;
};

TEST_F(InputTest, SdlEventsBecomeEngineEvents) {
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<InputEvent> expected;
    };
    // Rows share one window and run in this order. The finger move to (0.75, 0.5) becomes pixel
    // (960, 360), and its movement of 0.25 each way becomes (320, 180). An empty list means the
    // event must be swallowed. With both buttons held, the finger move is expected ahead of the
    // look.
    const Case cases[] = {
        {"finger down", finger(SDL_FINGERDOWN, 3, 7, 0.5f, 0.25f), {FingerDown{{3, 7}, {640, 180}}}},
        {"finger move",
         finger(SDL_FINGERMOTION, 3, 7, 0.75f, 0.5f, 0.25f, 0.25f),
         {FingerMove{{3, 7}, {960, 360}, {320, 180}}}},
        {"finger up", finger(SDL_FINGERUP, 3, 7, 1, 1), {FingerUp{{3, 7}, {1280, 720}}}},
        {"left button is a finger",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 100, 200),
         {FingerDown{kMouseFinger, {100, 200}}}},
        {"left drag",
         motion(SDL_BUTTON_LMASK, 0, 110, 190, 10, -10),
         {FingerMove{kMouseFinger, {110, 190}, {10, -10}}}},
        {"left release",
         button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 110, 190),
         {FingerUp{kMouseFinger, {110, 190}}}},
        {"mouse made from a finger",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID, 5, 5),
         {}},
        {"finger-made motion", motion(SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID, 5, 5, 1, 1), {}},
        {"right button alone", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 5, 5), {}},
        {"right drag looks", motion(SDL_BUTTON_RMASK, 0, 50, 50, -7, 3), {LookDrag{{-7, 3}}}},
        {"both buttons",
         motion(SDL_BUTTON_LMASK | SDL_BUTTON_RMASK, 0, 50, 50, 2, 0),
         {FingerMove{kMouseFinger, {50, 50}, {2, 0}}, LookDrag{{2, 0}}}},
        {"hover", motion(0, 0, 50, 50, 2, 0), {}},
        {"W", key(SDL_KEYDOWN, SDL_SCANCODE_W), {KeyDown{Key::W}}},
        {"D held", key(SDL_KEYDOWN, SDL_SCANCODE_D, true), {KeyDown{Key::D, true}}},
        {"arrow up", key(SDL_KEYUP, SDL_SCANCODE_UP), {KeyUp{Key::Up}}},
        {"left arrow", key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), {KeyDown{Key::Left}}},
        {"F3", key(SDL_KEYDOWN, SDL_SCANCODE_F3), {KeyDown{Key::F3}}},
        {"F11", key(SDL_KEYDOWN, SDL_SCANCODE_F11), {KeyDown{Key::F11}}},
        {"Escape", key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), {KeyUp{Key::Escape}}},
        {"Android's back button", key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), {KeyDown{Key::Back}}},
        {"a key the game does not use", key(SDL_KEYDOWN, SDL_SCANCODE_Q), {}},
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {FocusLost{}}},
        {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {FocusGained{}}},
        {"resize", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), {Resized{1280, 720}}},
        {"quit", plain(SDL_QUIT), {Quit{}}},
    };
    for (const Case& c : cases) {
        std::vector<InputEvent> got = deliver(c.event);
        // A wrong count ends the test here, which also keeps expected[i] below within bounds.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(same(got[i], c.expected[i])) << c.what;
    }
}

TEST(WindowTest, F11TogglesFullscreenOfAShownWindow) {
    std::unique_ptr<Window> window = openHiddenWindow(800, 450, false);
    ASSERT_FALSE(window->fullscreen());
    // The window starts out of fullscreen, so the first press must turn it on and the second turn
    // it off again, through polling alone.
    for (bool expected : {true, false}) {
        SDL_Event e = key(SDL_KEYDOWN, SDL_SCANCODE_F11);
        SDL_PushEvent(&e);
        std::vector<InputEvent> got;
        window->pollEvents(got);
        EXPECT_EQ(window->fullscreen(), expected);
    }
}

TEST_F(InputTest, LifecycleReachesTheHandlerAtOnceAndStopsDrawing) {
    std::vector<InputEvent> seen;
    window_->setLifecycleHandler([&](const InputEvent& e) { seen.push_back(e); });
    SDL_Event e = plain(SDL_APP_WILLENTERBACKGROUND);
    SDL_PushEvent(&e);
    ASSERT_EQ(seen.size(), 1u) << "handled inside the push, before any poll";
    EXPECT_TRUE(std::holds_alternative<WillEnterBackground>(seen[0]));
    EXPECT_TRUE(window_->suspended());

    // Taken while suspended: the render below must leave the count alone, and the one after the
    // return to the foreground must raise it by exactly one.
    auto frames = window_->renderer().stats().frames;
    window_->renderer().render(RenderFrame{});
    EXPECT_EQ(window_->renderer().stats().frames, frames) << "no drawing in the background";

    std::vector<InputEvent> polled;
    window_->pollEvents(polled);
    EXPECT_TRUE(polled.empty()) << "a handled lifecycle event is not delivered twice";

    // None of these is polled: the handler has already run when each push returns, giving 1 + 3 =
    // 4 events in push order.
    for (Uint32 type : {SDL_APP_LOWMEMORY, SDL_APP_TERMINATING, SDL_APP_DIDENTERFOREGROUND}) {
        e = plain(type);
        SDL_PushEvent(&e);
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<LowMemory>(seen[1]));
    EXPECT_TRUE(std::holds_alternative<Terminating>(seen[2]));
    EXPECT_TRUE(std::holds_alternative<DidEnterForeground>(seen[3]));
    EXPECT_FALSE(window_->suspended());
    window_->renderer().render(RenderFrame{});
    EXPECT_EQ(window_->renderer().stats().frames, frames + 1);
}

TEST_F(InputTest, LifecycleWithoutHandlerComesOutOfPolling) {
    std::vector<InputEvent> got = deliver(plain(SDL_APP_LOWMEMORY));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(isLifecycle(got[0]));
    EXPECT_TRUE(std::holds_alternative<LowMemory>(got[0]));
}

}  // namespace
}  // namespace hh::render
