// render_preview [FILE.png]: draws the fixture room (lamps, fog, a sign, a
// composed table, the canvas with a label per language and a button) in a
// hidden window and writes a screenshot, by default render-preview.png.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "FixtureRoom.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/render/gl/VirtualDisplay.h"

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "render-preview.png";
    try {
        hh::render::gl::VirtualDisplay display;
        hh::render::WindowOptions options;
        options.hidden = true;
        auto window = hh::render::gl::createGlWindow(options);
        window->renderer().render(hh::render::fixture::room().frame);
        std::string error;
        if (!window->renderer().saveScreenshot(path, &error)) {
            std::fprintf(stderr, "render_preview: %s\n", error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render_preview: %s\n", e.what());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    return 0;
}
