// Gives the window tests a display: a private Xvfb when none is set, and
// Mesa's software rasteriser so every machine draws the same pixels.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/gl/VirtualDisplay.h"

// The X and GL client libraries keep a few allocations until exit, and SDL
// and GLVND unload them before the leak check runs, which leaves those
// allocations without a library name to suppress them by. Pinning the
// libraries keeps the names; only their own leftovers are suppressed.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLX.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libX11.so\n"
           "leak:libxcb\n"
           "leak:libdbus-1.so\n";
}

namespace {

void pinGlLibraries() {
    for (const char* name : {"libX11.so.6", "libGLX.so.0", "libGLX_mesa.so.0", "libGL.so.1",
                             "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(name, RTLD_LAZY | RTLD_NODELETE);  // a missing one simply stays unpinned
}

class DisplayEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        pinGlLibraries();
        display_ = std::make_unique<hh::render::gl::VirtualDisplay>();
    }
    void TearDown() override { display_.reset(); }

  private:
    std::unique_ptr<hh::render::gl::VirtualDisplay> display_;
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

}  // namespace
