// The desktop keys and the right-button drag as the on-screen controls.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/DesktopControls.h"

namespace hh::input {
namespace {

// Feeds input events to DesktopControls and reads back the stick and the look drag it keeps
// between calls. take() returns true for the events it handles, and false leaves them to the
// caller. The stick is worked out from the keys held at that moment, so a letter and its arrow are
// tracked apart and one may be released while the other still counts. Diagonals are not shortened:
// down and right give (1, -1).
TEST(DesktopControls, HeldKeysMakeTheJoystickVector) {
    struct Case {
        const char* what;
        std::vector<InputEvent> events;
        Vec2 stick;
    };
    const Case cases[] = {
        {"nothing held", {}, {0, 0}},
        {"W forward", {KeyDown{Key::W}}, {0, 1}},
        {"arrows as WASD", {KeyDown{Key::Down}, KeyDown{Key::Right}}, {1, -1}},
        {"opposite keys cancel", {KeyDown{Key::A}, KeyDown{Key::D}}, {0, 0}},
        {"a key and its arrow count once", {KeyDown{Key::A}, KeyDown{Key::Left}}, {-1, 0}},
        {"released", {KeyDown{Key::S}, KeyUp{Key::S}}, {0, 0}},
        {"its arrow still held", {KeyDown{Key::W}, KeyDown{Key::Up}, KeyUp{Key::W}}, {0, 1}},
        {"repeats change nothing", {KeyDown{Key::D}, KeyDown{Key::D, true}}, {1, 0}},
        {"other keys move nothing", {KeyDown{Key::F3}, KeyDown{Key::Escape}}, {0, 0}},
    };
    for (const Case& c : cases) {
        DesktopControls controls;
        // Keys that do not steer, such as F3 and Escape, are taken as well, so a true result does
        // not mean that the stick moved.
        for (const InputEvent& e : c.events) EXPECT_TRUE(controls.take(e)) << c.what;
        EXPECT_EQ(controls.stick().x, c.stick.x) << c.what;
        EXPECT_EQ(controls.stick().y, c.stick.y) << c.what;
    }
}

TEST(DesktopControls, EscapeIsTheBackButton) {
    EXPECT_TRUE(DesktopControls::isBack(KeyDown{Key::Escape}));
    EXPECT_TRUE(DesktopControls::isBack(KeyDown{Key::Back}));
    EXPECT_FALSE(DesktopControls::isBack(KeyDown{Key::Escape, true}));  // held: one press
    EXPECT_FALSE(DesktopControls::isBack(KeyUp{Key::Escape}));
    EXPECT_FALSE(DesktopControls::isBack(KeyDown{Key::F3}));
}

// Drags add up between reads, here (3, -1) + (2, 4) = (5, 3), and reading clears the sum. A second
// reader in the same frame would get zero.
TEST(DesktopControls, LookDragAddsUpUntilTaken) {
    DesktopControls controls;
    EXPECT_TRUE(controls.take(LookDrag{{3, -1}}));
    EXPECT_TRUE(controls.take(LookDrag{{2, 4}}));
    Vec2 drag = controls.takeLookDrag();
    EXPECT_EQ(drag.x, 5);
    EXPECT_EQ(drag.y, 3);
    drag = controls.takeLookDrag();
    EXPECT_EQ(drag.x, 0);
    EXPECT_EQ(drag.y, 0);
}

TEST(DesktopControls, LeavesFingersAndWindowEventsToTheCaller) {
    DesktopControls controls;
    for (const InputEvent& e : {InputEvent{FingerDown{kMouseFinger, {1, 2}}}, InputEvent{Resized{640, 360}},
                                InputEvent{FocusLost{}}})
        EXPECT_FALSE(controls.take(e));
}

}  // namespace
}  // namespace hh::input
