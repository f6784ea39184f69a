// What gives the picture its look: surfaces laid in their patterns, a lamp's
// shadows, and the camera's full-screen pass; and the low setting that drops
// the last two for weak phones.
#include <gtest/gtest.h>

#include <cmath>

#include "Support.h"
#include "platform/render/gl/Patterns.h"

namespace hh::render {
namespace {

using namespace testing;

class LookTest : public ::testing::Test {
  protected:
    void SetUp() override { window_ = openHiddenWindow(); }
    Image draw(const RenderFrame& frame) {
        window_->renderer().render(frame);
        return window_->renderer().readPixels();
    }
    std::unique_ptr<Window> window_;
};

// Mean luminance difference between horizontal neighbours in a rect: about 0
// on a flat lit surface, several levels on a patterned one.
double roughness(const Image& image, Rect r) {
    double sum = 0;
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
        for (int x = int(r.x); x + 1 < int(r.x + r.w); ++x) {
            sum += std::abs(brightness(at(image, x, y)) - brightness(at(image, x + 1, y)));
            ++n;
        }
    return sum / n;
}

double meanBrightness(const Image& image, Rect r) {
    double sum = 0;
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
        for (int x = int(r.x); x < int(r.x + r.w); ++x, ++n) sum += brightness(at(image, x, y));
    return sum / n;
}

// The spread of brightness in a rect: a surface lit evenly is one shade
// unless it has a pattern.
double spread(const Image& image, Rect r) {
    const double mean = meanBrightness(image, r);
    double sum = 0;
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
        for (int x = int(r.x); x < int(r.x + r.w); ++x, ++n)
            sum += std::pow(brightness(at(image, x, y)) - mean, 2);
    return std::sqrt(sum / n);
}

// A wall filling the middle of the view, lit evenly from in front.
RenderFrame wallFacingTheCamera(const Material& material) {
    RenderFrame frame;
    frame.ambient = {0.35f, 0.35f, 0.35f, 1};
    frame.sun = {true, Vec3{0, 0, 1}, {0.6f, 0.6f, 0.6f, 1}, 1, false};
    Camera cam;
    cam.position = {0, 1.5f, 0};
    MeshInstance wall;
    wall.world = Mat4::trs({0, 1.5f, 2.5f}, {}, {6, 3, 0.2f});
    wall.color = {0.55f, 0.45f, 0.35f, 1};
    wall.material = material;
    cam.meshes.push_back(wall);
    frame.cameras.push_back(cam);
    return frame;
}

// The window library draws materials without reading them, so it keeps no names.
std::string nameOf(Pattern p) {
    return "pattern " + std::to_string(int(p));
}

TEST(Patterns, EveryTileHasDetailAndIsTheSameEachTime) {
    for (int i = 1; i < kPatternCount; ++i) {
        const Pattern p = Pattern(i);
        SCOPED_TRACE(nameOf(p));
        const std::vector<std::uint8_t> tile = gl::generatePattern(p);
        ASSERT_EQ(tile.size(), std::size_t(gl::kPatternSize * gl::kPatternSize * 4));
        EXPECT_EQ(tile, gl::generatePattern(p)) << "a lost context gets the same picture back";
        // The mix and the brightness together vary across the tile.
        double mean = 0, var = 0;
        const int n = gl::kPatternSize * gl::kPatternSize;
        for (int t = 0; t < n; ++t) mean += tile[t * 4] + tile[t * 4 + 1];
        mean /= n;
        for (int t = 0; t < n; ++t) var += std::pow(tile[t * 4] + tile[t * 4 + 1] - mean, 2);
        EXPECT_GT(std::sqrt(var / n), 4.0);
    }
}

// A patterned wall shows its pattern on screen; the same wall flat does not.
// This is what a lost pattern (a shader that ignores it, a tile never bound,
// surfaces without coordinates) turns back into a flat prototype.
TEST_F(LookTest, PatternedWallShowsItsPatternWhereAFlatOneIsEven) {
    const Rect middle{440, 200, 400, 320};
    Image flat = draw(wallFacingTheCamera({}));
    const double flatSpread = spread(flat, middle);
    EXPECT_LT(flatSpread, 1.0) << "a flat wall is even";
    for (Pattern p : {Pattern::Planks, Pattern::Wallpaper, Pattern::Damask, Pattern::Tiles, Pattern::Brick,
                      Pattern::Plaster, Pattern::Fabric, Pattern::Concrete}) {
        SCOPED_TRACE(nameOf(p));
        Material m;
        m.pattern = p;
        m.world = p == Pattern::Brick;          // both ways of laying it
        if (p == Pattern::Fabric) m.scale = 3;  // a weave this far off is finer than a pixel
        Image image = draw(wallFacingTheCamera(m));
        EXPECT_GT(spread(image, middle), flatSpread + 2.0);
        // the pattern shades the colour, it does not replace it
        EXPECT_NEAR(meanBrightness(image, middle), meanBrightness(flat, middle), 40);
        if (p == Pattern::Brick || p == Pattern::Tiles) {
            std::string error;
            window_->renderer().saveScreenshot(shotPath("wall-" + nameOf(p)).string(), &error);
        }
    }
    EXPECT_GT(window_->renderer().stats().patternTextures, 0);
    EXPECT_GT(window_->renderer().stats().patternBytes, 0u);
}

// A floor under a lamp with a box between them: the floor under the box is in
// its shadow, and beside it is not; the map is drawn again only when the lamp
// or a caster near it moves; the low setting has no shadows.
TEST_F(LookTest, LampCastsShadowsRedrawnOnlyWhenSomethingMoves) {
    RenderFrame frame;
    frame.ambient = {0.05f, 0.05f, 0.05f, 1};
    Camera cam;
    cam.position = {0, 4, -3};
    cam.rotation = Quat::euler({50, 0, 0});
    MeshInstance floor;
    floor.world = Mat4::trs({0, -0.05f, 1}, {}, {8, 0.1f, 8});
    floor.color = {0.8f, 0.8f, 0.8f, 1};
    cam.meshes.push_back(floor);
    MeshInstance box;
    box.world = Mat4::trs({0, 1.2f, 1}, {}, {0.8f, 0.1f, 0.8f});
    box.color = {0.8f, 0.2f, 0.2f, 1};
    cam.meshes.push_back(box);
    frame.cameras.push_back(cam);
    frame.pointLights.push_back({{0, 2.6f, 1}, {1, 1, 1, 1}, 2, 6, true});

    const Vec2 under = project(cam, {0, 0, 1}, 1280, 720);
    const Vec2 beside = project(cam, {1.2f, 0, 1}, 1280, 720);
    const Rect underRect{under.x - 6, under.y - 6, 12, 12}, besideRect{beside.x - 6, beside.y - 6, 12, 12};

    Image shadowed = draw(frame);
    const std::uint64_t drawn = window_->renderer().stats().shadowRenders;
    EXPECT_LT(meanBrightness(shadowed, underRect), meanBrightness(shadowed, besideRect) * 0.5)
        << "the floor under the box lies in its shadow";
    std::string error;
    window_->renderer().saveScreenshot(shotPath("lamp-shadow").string(), &error);

    draw(frame);
    EXPECT_EQ(window_->renderer().stats().shadowRenders, drawn) << "nothing moved: the map is kept";
    frame.cameras[0].meshes[1].world = Mat4::trs({2.5f, 1.2f, 1}, {}, {0.8f, 0.1f, 0.8f});
    Image moved = draw(frame);
    EXPECT_EQ(window_->renderer().stats().shadowRenders, drawn + 1) << "a caster moved: drawn again";
    EXPECT_GT(meanBrightness(moved, underRect), meanBrightness(shadowed, underRect) * 1.5)
        << "the shadow went with the box";

    frame.cameras[0].meshes[1].world = Mat4::trs({0, 1.2f, 1}, {}, {0.8f, 0.1f, 0.8f});
    frame.pointLights[0].shadows = false;
    Image unshadowed = draw(frame);
    EXPECT_GT(meanBrightness(unshadowed, underRect), meanBrightness(shadowed, underRect) * 1.5)
        << "a lamp kept out of shadows lights through the box";

    frame.pointLights[0].shadows = true;
    window_->renderer().setQuality(Quality::Low);
    Image low = draw(frame);
    EXPECT_EQ(low.rgba, unshadowed.rgba) << "the low setting draws no shadows";
    window_->renderer().setQuality(Quality::Full);
}

// The camera's feel: corners darker than without, some colour gone, a catch
// turns the picture red; with it off, or at the low setting, the picture is
// the scene as drawn.
TEST_F(LookTest, CameraPassDarkensCornersDrainsColourAndFlushesRedOnACatch) {
    RenderFrame frame;
    frame.clearColor = {0.2f, 0.5f, 0.3f, 1};
    frame.cameras.push_back(Camera{});
    const Image plain = draw(frame);
    const Rect centre{600, 320, 80, 80}, corner{0, 0, 80, 80};

    frame.post.enabled = true;
    frame.post.vignette = 0.6f;
    frame.post.desaturation = 0.5f;
    Image felt = draw(frame);
    std::string error;
    window_->renderer().saveScreenshot(shotPath("camera-feel").string(), &error);
    EXPECT_LT(meanBrightness(felt, corner), meanBrightness(felt, centre) - 20) << "vignette";
    const Rgb c = at(felt, 640, 360), p = at(plain, 640, 360);
    EXPECT_LT(c.g - c.r, p.g - p.r - 20) << "colour drained";

    frame.post.pulse = 1;
    Image caught = draw(frame);
    const Rgb red = at(caught, 640, 360);
    EXPECT_TRUE(red.r > red.g * 2 && red.r > c.r + 30)
        << "a catch flushes the picture red: " << red.r << "," << red.g << "," << red.b << " from " << c.r
        << "," << c.g << "," << c.b;

    frame.post.grain = 1;
    frame.post.pulse = 0;
    Image grainy = draw(frame);
    EXPECT_GT(roughness(grainy, centre), roughness(felt, centre) + 1) << "grain";

    window_->renderer().setQuality(Quality::Low);
    EXPECT_EQ(draw(frame).rgba, plain.rgba) << "no full-screen pass at the low setting";
    window_->renderer().setQuality(Quality::Full);
    frame.post.enabled = false;
    EXPECT_EQ(draw(frame).rgba, plain.rgba) << "a scene without the effects (a menu) is drawn as it is";
}

}  // namespace
}  // namespace hh::render
