#include <gtest/gtest.h>

#include <set>

#include "FixtureRoom.h"
#include "Support.h"
#include "platform/render/gl/LightPick.h"
#include "platform/render/gl/Png.h"

namespace hh::render {
namespace {

using namespace testing;

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override { window_ = openHiddenWindow(); }
    Image draw(const RenderFrame& frame) {
        window_->renderer().render(frame);
        return window_->renderer().readPixels();
    }
    std::unique_ptr<Window> window_;
};

TEST_F(RenderTest, FixtureRoomDrawsSceneLabelsAndButtonIntoUprightScreenshot) {
    fixture::Room room = fixture::room();
    Image image = draw(room.frame);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    std::string error;
    const std::string path = shotPath("fixture-room").string();
    ASSERT_TRUE(window_->renderer().saveScreenshot(path, &error)) << error;
    Image saved;
    ASSERT_TRUE(gl::readPng(path, &saved, &error)) << error;
    EXPECT_EQ(saved.rgba, image.rgba) << "the file holds what was drawn, the same way up";

    // Not blank: a lit room has many shades, and is neither black nor washed out.
    std::set<int> shades;
    long long sum = 0;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) {
            Rgb c = at(image, x, y);
            shades.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
            sum += brightness(c);
        }
    EXPECT_GT(shades.size(), 100u);
    double mean = double(sum) / ((image.height / 4) * (image.width / 4));
    EXPECT_GT(mean, 30) << "the room is too dark to read";
    EXPECT_LT(mean, 170) << "the room is washed out";

    // Labels are light text on a dark panel: each must put many light pixels in its rect.
    for (std::size_t i = 0; i < room.labelRects.size(); ++i) {
        int lit = countPixels(image, room.labelRects[i], [](Rgb c) { return brightness(c) > 160; });
        EXPECT_GT(lit, 300) << fixture::languages()[i].name << " label shows no text";
    }
    Rect button = room.buttonRect;
    EXPECT_GT(countPixels(image, button, [](Rgb c) { return c.r > 80 && c.g < 60; }), 10000) << "button face";
    EXPECT_GT(countPixels(image, button, [](Rgb c) { return brightness(c) > 200; }), 300) << "button label";

    // The marker box sits where its projection says, the right way up.
    const Camera& cam = room.frame.cameras[0];
    Vec2 centre = project(cam, room.markerCentre, image.width, image.height);
    EXPECT_TRUE(near(at(image, int(centre.x), int(centre.y)), room.markerColor))
        << "marker expected at " << centre.x << "," << centre.y;
    Vec2 right = project(cam, room.markerCentre + Vec3{room.markerSize, 0, 0}, image.width, image.height);
    EXPECT_FALSE(near(at(image, int(right.x), int(right.y)), room.markerColor));
}

// Boxes of distinct colours at places round the screen: each must cover the
// pixel its centre projects to, and lie in the quadrant its position implies;
// in the offscreen target and in a shown window's back buffer alike.
TEST_F(RenderTest, BoxesLandWhereTheirProjectionSays) {
    struct Case {
        Vec3 position;
        Color color;
        bool top, left;
    };
    const Case cases[] = {
        {{-2.0f, 1.2f, 6}, {1, 0, 0, 1}, true, true},
        {{2.5f, 1.0f, 7}, {0, 1, 0, 1}, true, false},
        {{-1.5f, -1.0f, 5}, {0, 0, 1, 1}, false, true},
        {{3.0f, -1.5f, 8}, {1, 1, 0, 1}, false, false},
    };
    std::unique_ptr<Window> shown = openHiddenWindow(1024, 600, false);
    for (auto [window, rotation] :
         {std::pair{window_.get(), Quat::identity()}, std::pair{window_.get(), Quat::euler({-10, 25, 0})},
          std::pair{shown.get(), Quat::euler({5, -30, 0})}}) {
        SCOPED_TRACE(window == shown.get() ? "shown window" : "offscreen");
        RenderFrame frame;
        Camera cam;
        cam.rotation = rotation;
        for (const Case& c : cases) {
            MeshInstance box;
            box.world = Mat4::trs(rotation * c.position, {}, {0.5f, 0.5f, 0.5f});
            box.color = c.color;
            box.unlit = true;
            cam.meshes.push_back(box);
        }
        frame.cameras.push_back(cam);
        window->renderer().render(frame);
        Image image = window->renderer().readPixels();
        ASSERT_EQ(image.width, window->width());
        for (const Case& c : cases) {
            Vec2 p = project(cam, rotation * c.position, image.width, image.height);
            EXPECT_EQ(p.y < image.height / 2, c.top);
            EXPECT_EQ(p.x < image.width / 2, c.left);
            EXPECT_TRUE(near(at(image, int(p.x), int(p.y)), c.color)) << "box at " << p.x << "," << p.y;
        }
    }
}

// A hand camera drawn after the world camera: clearing depth lets it cover a
// wall that is nearer in the world; without the clear the wall stays in front.
TEST_F(RenderTest, LaterCameraCoversEarlierOneOnlyAfterClearingDepth) {
    const Color wallColor{1, 0, 0, 1}, handColor{0, 1, 0, 1};
    for (bool clearDepth : {true, false}) {
        RenderFrame frame;
        Camera world;
        MeshInstance wall;
        wall.world = Mat4::trs({0, 0, 1}, {}, {4, 4, 0.1f});
        wall.color = wallColor;
        wall.unlit = true;
        world.meshes.push_back(wall);
        Camera hand;
        hand.clearColor = false;
        hand.clearDepth = clearDepth;
        hand.fieldOfView = 40;
        MeshInstance item;
        item.world = Mat4::trs({0, 0, 3}, {}, {1, 1, 1});
        item.color = handColor;
        item.unlit = true;
        hand.meshes.push_back(item);
        frame.cameras = {world, hand};
        Image image = draw(frame);
        Rgb middle = at(image, image.width / 2, image.height / 2);
        EXPECT_TRUE(near(middle, clearDepth ? handColor : wallColor)) << "clearDepth " << clearDepth;
        EXPECT_TRUE(near(at(image, 20, 20), wallColor))
            << "the world stays where the hand camera draws nothing";
    }
}

TEST_F(RenderTest, LampLightsWithinItsRangeAndFogHidesTheFar) {
    RenderFrame frame;
    frame.ambient = {0.2f, 0.2f, 0.2f, 1};
    frame.fog = {true, {0.2f, 0.3f, 0.6f, 1}, 4, 12};
    Camera cam;
    cam.position = {0, 1.0f, 0};
    MeshInstance wall;  // facing the camera, nearer than the fog
    wall.world = Mat4::trs({0, 1, 3.5f}, {}, {8, 4, 0.1f});
    wall.color = {0.8f, 0.8f, 0.8f, 1};
    cam.meshes.push_back(wall);
    frame.cameras.push_back(cam);
    Image dark = draw(frame);
    frame.pointLights.push_back({{-2, 1.0f, 2.5f}, {1, 1, 1, 1}, 3, 3});
    Image lit = draw(frame);

    auto shade = [&](const Image& image, Vec3 p) {
        Vec2 s = project(cam, p, image.width, image.height);
        return brightness(at(image, int(s.x), int(s.y)));
    };
    const Vec3 byLamp{-2, 1, 3.45f}, outOfRange{2.5f, 1, 3.45f};
    EXPECT_GT(shade(lit, byLamp), shade(dark, byLamp) + 60);
    EXPECT_EQ(shade(lit, outOfRange), shade(dark, outOfRange)) << "outside its range a lamp adds nothing";
    EXPECT_GT(shade(dark, byLamp), 40) << "ambient light alone keeps a wall visible";

    // Past the fog's end a white box takes the fog's colour.
    frame.cameras[0].meshes.clear();
    MeshInstance far;
    far.world = Mat4::trs({0, 1, 20}, {}, {6, 6, 6});
    far.color = {1, 1, 1, 1};
    frame.cameras[0].meshes.push_back(far);
    Image fogged = draw(frame);
    EXPECT_TRUE(near(at(fogged, 640, 360), frame.fog.color, 3));
    EXPECT_EQ(window_->renderer().stats().drawCalls, 1u);
    // With the fog the colour the screen is cleared to, the box fogged away is
    // not drawn at all, and the picture is the same; a nearer one still is.
    frame.clearColor = frame.fog.color;
    Image cleared = draw(frame);
    EXPECT_EQ(window_->renderer().stats().drawCalls, 0u);
    EXPECT_TRUE(near(at(cleared, 640, 360), frame.fog.color, 3));
    frame.cameras[0].meshes[0].world = Mat4::trs({0, 1, 10}, {}, {6, 6, 6});
    draw(frame);
    EXPECT_EQ(window_->renderer().stats().drawCalls, 1u);
}

// Lamps are handed to each draw by whether their range reaches it: a wall a
// lamp cannot reach looks as if the lamp were off, one it reaches is lit, and
// a row of boxes with a lamp each is lit all along, however many more lamps
// than one draw takes the frame holds.
TEST_F(RenderTest, EachMeshIsLitByTheLampsThatReachIt) {
    const int boxes = gl::kMaxLightsPerDraw * 2 + 2;
    RenderFrame frame;
    frame.ambient = {0.15f, 0.15f, 0.15f, 1};
    Camera cam;
    cam.position = {0, 0, -6};
    cam.fieldOfView = 70;
    std::vector<Vec3> centres;
    for (int i = 0; i < boxes; ++i) {
        Vec3 c{-4.5f + 9.0f * float(i) / float(boxes - 1), 0, 2};
        centres.push_back(c);
        MeshInstance box;
        box.world = Mat4::trs(c, {}, {0.5f, 0.5f, 0.2f});
        box.color = {0.8f, 0.8f, 0.8f, 1};
        cam.meshes.push_back(box);
    }
    frame.cameras.push_back(cam);
    Image dark = draw(frame);
    auto shade = [&](const Image& image, int i) {
        Vec2 s = project(cam, centres[i] - Vec3{0, 0, 0.1f}, image.width, image.height);
        return brightness(at(image, int(s.x), int(s.y)));
    };

    // One lamp in front of each odd box, its range too short for the neighbours.
    for (int i = 1; i < boxes; i += 2)
        frame.pointLights.push_back({centres[i] - Vec3{0, 0, 0.5f}, {1, 1, 1, 1}, 2, 0.6f});
    ASSERT_GT(int(frame.pointLights.size()), gl::kMaxLightsPerDraw);
    Image lit = draw(frame);
    for (int i = 0; i < boxes; ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        if (i % 2)
            EXPECT_GT(shade(lit, i), shade(dark, i) + 40) << "its own lamp lights it";
        else
            EXPECT_EQ(shade(lit, i), shade(dark, i)) << "no lamp reaches it";
    }
}

}  // namespace
}  // namespace hh::render
