// The chapter-1 house as the player sees it, under Xvfb: the surfaces that
// make its rooms recognisable show their patterns. Each view is drawn twice,
// as the level has it and with every material made flat: the first must have
// the grain, the grout or the motif the second lacks. It fails when the
// level's data loses a material, when the loader drops it, and when the
// renderer draws it flat (a lost tile, a shader that ignores it, surfaces
// without coordinates). Drawn at the low setting: no film grain to mistake
// for a pattern, and no shadow edges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../../bench/render/GameWindow.h"
#include "platform/render/gl/Png.h"

namespace hh {
namespace {

struct View {
    const char* name;
    Vec3 position;
    Vec3 angles;  // pitch, yaw, roll
    const char* surface;
    float x0 = 0.375f, y0 = 0.375f, x1 = 0.625f, y1 = 0.625f;  // where it lies in the picture
};

// Each looks at one surface lit by its room's steady lamp, filling the middle of the picture.
const View kViews[] = {
    {"kitchen-floor", {-6.0f, 1.6f, 10.6f}, {70, 0, 0}, "the kitchen's tiles"},
    {"living-wall", {-5.5f, 1.6f, 3.5f}, {0, 90, 0}, "the living room's damask", 0.74f, 0.2f, 0.92f, 0.75f},
    {"workshop-wall", {5.0f, 1.6f, 6.0f}, {-15, -90, 0}, "the workshop's brick"},
    {"living-floor", {-6.0f, 1.6f, 3.0f}, {65, 180, 0}, "the living room's floorboards"},
    // the dim rooms: the study's damask behind the player, away from its lamp,
    // the bathroom's tiles and the bedroom's boards by the bedside lamp
    {"study-wall", {6.0f, 4.6f, 10.0f}, {0, 180, 0}, "the study's damask"},
    {"bathroom-floor", {6.0f, 4.75f, 5.2f}, {60, 180, 0}, "the bathroom's tiles"},
    {"bedroom-floor",
     {-4.6f, 4.9f, 3.8f},
     {45, -150, 0},
     "the bedroom's floorboards",
     0.3f,
     0.6f,
     0.6f,
     0.9f},
    // the worn place round the bedroom cabinet's handle
    {"cabinet-handle",
     {-7.8f, 4.6f, 4.5f},
     {15, -90, 0},
     "the scratches at the cabinet's handle",
     0.365f,
     0.41f,
     0.385f,
     0.56f},
};

// The spread of brightness over the surface's part of the picture (a lamp's smooth
// gradient gives little; a pattern much more), and the measure: the
// mean difference between neighbouring pixels.
struct Measure {
    double spread = 0, neighbours = 0;
};

Measure measure(const render::Image& image, const View& v) {
    const int x0 = int(image.width * v.x0), x1 = int(image.width * v.x1), y0 = int(image.height * v.y0),
              y1 = int(image.height * v.y1);
    auto lum = [&](int x, int y) {
        const std::uint8_t* p = image.pixel(x, y);
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    };
    double sum = 0, sq = 0, diff = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            const double l = lum(x, y);
            sum += l;
            sq += l * l;
            diff += std::abs(l - lum(x + 1, y));
        }
    const double mean = sum / n;
    return {std::sqrt(std::max(0.0, sq / n - mean * mean)), diff / n};
}

TEST(GameSurfaces, RoomsShowTheirPatterns) {
    bench::GameWindow w("English", true);
    w.load("game");
    w.run(30);
    render::RenderFrame frame = w.frame();
    ASSERT_FALSE(frame.cameras.empty());
    frame.ui.clear();
    frame.post.enabled = false;
    // the lamps as lit in the room, none of them dimmed by a flicker's moment
    w.window->renderer().setQuality(render::Quality::Low);

    int patterned = 0;
    for (const render::MeshInstance& m : frame.cameras[0].meshes) patterned += m.material.patterned();
    EXPECT_GT(patterned, 200) << "the house's meshes name their materials";

    render::RenderFrame flat = frame;
    for (render::Camera& c : flat.cameras)
        for (render::MeshInstance& m : c.meshes) m.material = {};

    for (const View& v : kViews) {
        SCOPED_TRACE(v.name);
        for (render::RenderFrame* f : {&frame, &flat}) {
            f->cameras[0].position = v.position;
            f->cameras[0].rotation = Quat::euler(v.angles);
        }
        w.draw(frame);
        const render::Image shown = w.window->renderer().readPixels();
        std::string error;
        w.window->renderer().saveScreenshot(std::string("game-") + v.name + ".png", &error);
        w.draw(flat);
        const render::Image plain = w.window->renderer().readPixels();
        const Measure a = measure(shown, v), b = measure(plain, v);
        std::printf("%s: spread %.2f (flat %.2f), neighbours %.2f (flat %.2f)\n", v.name, a.spread, b.spread,
                    a.neighbours, b.neighbours);
        // a lamp's gradient is smooth from pixel to pixel; a pattern's edges are not
        EXPECT_GT(a.neighbours, b.neighbours + 0.08) << v.surface << " renders flat";
        EXPECT_GT(a.spread, b.spread + 0.5) << v.surface << " renders flat";
    }
}

}  // namespace
}  // namespace hh
