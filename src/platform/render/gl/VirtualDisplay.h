// A private X server for running the window build where there is no desktop
// (CI machines, benchmarks): Xvfb on a free display, stopped on destruction.
#pragma once

#include <string>

namespace hh::render::gl {

class VirtualDisplay {
  public:
    // Starts `Xvfb :N -screen 0 WIDTHxHEIGHTx24 -nolisten tcp` on the first
    // free N and points DISPLAY at it, unless DISPLAY is already set (then
    // does nothing). Throws std::runtime_error when no server comes up.
    explicit VirtualDisplay(int width = 1280, int height = 720);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return pid_ > 0; }
    const std::string& display() const { return display_; }

  private:
    int pid_ = -1;
    std::string display_;
};

}  // namespace hh::render::gl
