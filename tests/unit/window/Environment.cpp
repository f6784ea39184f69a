// Gives the window tests a display: a private Xvfb when none is set, and
// Mesa's software rasteriser so every machine draws the same pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/gl/VirtualDisplay.h"

namespace {

class DisplayEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        display_ = std::make_unique<hh::render::gl::VirtualDisplay>();
    }
    void TearDown() override { display_.reset(); }

  private:
    std::unique_ptr<hh::render::gl::VirtualDisplay> display_;
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

}  // namespace
