// Shared pieces of the window tests: a hidden window and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/gl/GlWindow.h"

namespace hh::render::testing {

inline std::unique_ptr<Window> openHiddenWindow(int width = 1280, int height = 720, bool hidden = true) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = hidden;
    options.vsync = false;
    return gl::createGlWindow(options);
}

// Where the tests leave their screenshots, to be looked at by eye.
inline std::filesystem::path shotPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::current_path() / "window-shots";
    std::filesystem::create_directories(dir);
    return dir / (name + ".png");
}

struct Rgb {
    int r, g, b;
};

inline Rgb at(const Image& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2]};
}

inline bool near(Rgb a, Color c, int tolerance = 6) {
    auto ch = [](float v) { return int(std::lround(v * 255)); };
    return std::abs(a.r - ch(c.r)) <= tolerance && std::abs(a.g - ch(c.g)) <= tolerance &&
           std::abs(a.b - ch(c.b)) <= tolerance;
}

inline int brightness(Rgb c) {
    return (c.r + c.g + c.b) / 3;
}

template <class Pred>
int countPixels(const Image& image, Rect rect, Pred pred) {
    int n = 0;
    int x0 = std::max(0, int(rect.x)), y0 = std::max(0, int(rect.y));
    int x1 = std::min(image.width, int(rect.x + rect.w)), y1 = std::min(image.height, int(rect.y + rect.h));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += pred(at(image, x, y)) ? 1 : 0;
    return n;
}

// Where a world point lands in a window of width x height pixels (origin top
// left), by the same conventions the engine uses to pick what a touch hits.
inline Vec2 project(const Camera& camera, Vec3 point, int width, int height) {
    Mat4 vp = Mat4::perspective(camera.fieldOfView, float(width) / float(height), camera.nearPlane,
                                camera.farPlane) *
              Mat4::view(camera.position, camera.rotation);
    Vec3 ndc = vp.transformPoint(point);
    return {(ndc.x + 1) * 0.5f * width, (1 - ndc.y) * 0.5f * height};
}

}  // namespace hh::render::testing
