// Without a display the video system falls back to drawing nowhere: a window
// meant to be seen is refused with the reason, where it used to run unseen
// at full speed; a hidden one still draws (screenshots need no display).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "Support.h"

namespace hh::render::testing {
namespace {

// Takes the display away for as long as it lives.
class NoDisplayHere {
  public:
    NoDisplayHere() {
        for (auto& [name, kept] : saved_) {
            if (const char* v = getenv(name)) kept = v;
            unsetenv(name);
        }
    }
    ~NoDisplayHere() {
        for (auto& [name, kept] : saved_)
            if (kept) setenv(name, kept->c_str(), 1);
    }

  private:
    std::pair<const char*, std::optional<std::string>> saved_[2] = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}};
};

TEST(NoDisplayTest, AWindowToBeSeenIsRefusedAndAHiddenOneDraws) {
    NoDisplayHere none;
    std::string why;
    EXPECT_FALSE(gl::displayAvailable(why));
    EXPECT_NE(why.find("no display"), std::string::npos) << why;
    EXPECT_THROW(openHiddenWindow(640, 360, false), NoDisplay);

    std::unique_ptr<Window> hidden = openHiddenWindow(640, 360, true);
    hidden->renderer().render(RenderFrame{});
    EXPECT_EQ(hidden->renderer().readPixels().width, 640);
}

TEST(NoDisplayTest, WithADisplayAWindowOpens) {
    std::string why;
    EXPECT_TRUE(gl::displayAvailable(why)) << why;
    EXPECT_NO_THROW(openHiddenWindow(640, 360, false));
}

}  // namespace
}  // namespace hh::render::testing
