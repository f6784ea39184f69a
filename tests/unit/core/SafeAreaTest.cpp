// The canvas at every screen shape and with a camera cut-out: 720 units high
// and as wide as the aspect gives; what is stretched across its parent covers
// it whole, everything else keeps out of the cut-out.
#include "CoreFixture.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

namespace hh::test {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Look", "components": [
      {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}]},
    {"name": "Stick", "components": [
      {"type": "Rect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "position": [70, -50],
       "size": [230, 230]}]},
    {"name": "Icon", "components": [
      {"type": "Rect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "position": [-28, 28],
       "size": [96, 96]}]},
    {"name": "Bar", "components": [
      {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "position": [0, 0],
       "size": [0, 60]}]},
    {"name": "Left", "components": [
      {"type": "Rect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "position": [-300, 100],
       "size": [500, 200], "fitWidth": 1200}], "children": [
      {"name": "Mark", "components": [
        {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [50, 20],
         "size": [100, 40]}]}]},
    {"name": "Panel", "components": [
      {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}], "children": [
      {"name": "Card", "components": [
        {"type": "Rect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [600, 400]}], "children": [
        {"name": "Close", "components": [
          {"type": "Rect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "position": [-12, 12],
           "size": [80, 80]}]}]}]}]}
]})";

class SafeArea : public EngineTest {
  protected:
    void SetUp() override {
        ui = &engine.addSystem(std::make_unique<UiSystem>(engine));
        loadScene("shapes", kScene);
    }
    UiRect rect(const char* path) { return object(path).getComponent<RectTransform>()->rect(); }

    UiSystem* ui = nullptr;
};

::testing::AssertionResult is(UiRect r, UiRect want) {
    if (std::abs(r.x - want.x) < 0.01f && std::abs(r.y - want.y) < 0.01f && std::abs(r.w - want.w) < 0.01f &&
        std::abs(r.h - want.h) < 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "} is not {" << want.x << ", "
           << want.y << ", " << want.w << ", " << want.h << "}";
}

TEST_F(SafeArea, TheCanvasIs720HighAndAsWideAsTheScreensAspect) {
    struct Shape {
        int width, height;
        float canvasWidth;
    };
    for (Shape s :
         {Shape{1280, 720, 1280}, Shape{2400, 1080, 1600}, Shape{2048, 1536, 960}, Shape{3440, 1440, 1720}}) {
        ui->setScreenSize(s.width, s.height);
        EXPECT_TRUE(is(rect("Canvas/Look"), {0, 0, s.canvasWidth, 720})) << s.width << "x" << s.height;
        EXPECT_TRUE(is(rect("Canvas/Stick"), {70, 440, 230, 230}));
        EXPECT_TRUE(is(rect("Canvas/Icon"), {s.canvasWidth - 124, 28, 96, 96}));
        EXPECT_TRUE(is(rect("Canvas/Panel/Card"), {s.canvasWidth / 2 - 300, 160, 600, 400}));
    }
}

TEST_F(SafeArea, TheHudKeepsOutOfTheCutOutAndBackgroundsCoverIt) {
    ui->setScreenSize(2400, 1080);      // 1.5 pixels a canvas unit: 1600 x 720
    ui->setSafeArea({120, 0, 60, 30});  // pixels: 80, 0, 40 and 20 units
    EXPECT_TRUE(is(rect("Canvas/Look"), {0, 0, 1600, 720})) << "the look area covers the cut-out too";
    EXPECT_TRUE(is(rect("Canvas/Stick"), {150, 420, 230, 230})) << "the joystick moves in from the cut-out";
    EXPECT_TRUE(is(rect("Canvas/Icon"), {1600 - 40 - 124, 28, 96, 96}));
    // Stretched across, anchored to the top: as wide as the screen, and down
    // from the top only as far as the cut-out there.
    EXPECT_TRUE(is(rect("Canvas/Bar"), {0, 0, 1600, 60}));
    // A card centred in a full-screen panel is centred in the safe part.
    EXPECT_TRUE(is(rect("Canvas/Panel/Card"), {80 + (1480 - 600) / 2.0f, 150, 600, 400}));
    EXPECT_TRUE(is(rect("Canvas/Panel/Card/Close"), {80 + 440 + 600 - 92, 162, 80, 80}));
    ui->setSafeArea({});
    EXPECT_TRUE(is(rect("Canvas/Stick"), {70, 440, 230, 230}));
}

// A row given the width it needs shrinks as a whole on a narrower screen:
// each element and its offset along the row by the same ratio, its parts
// with it; it keeps its distance from the top.
TEST_F(SafeArea, ARowTooWideForTheScreenShrinksAlongItself) {
    ui->setScreenSize(1280, 720);
    EXPECT_TRUE(is(rect("Canvas/Left"), {640 - 300 - 250, 100, 500, 200}));
    EXPECT_FLOAT_EQ(object("Canvas/Left").getComponent<RectTransform>()->fitScale(), 1);
    ui->setScreenSize(2048, 1536);  // 960 units across: 0.8 of the 1200 the row needs
    EXPECT_TRUE(is(rect("Canvas/Left"), {480 - 240 - 200, 100, 400, 160}));
    EXPECT_TRUE(is(rect("Canvas/Left/Mark"), {40 + 40, 100 + 16, 80, 32}));
    EXPECT_FLOAT_EQ(object("Canvas/Left/Mark").getComponent<RectTransform>()->fitScale(), 0.8f);
    ui->setSafeArea({240, 0, 0, 0});  // 112.5 units: 847.5 left, the row at 0.70625
    EXPECT_NEAR(object("Canvas/Left").getComponent<RectTransform>()->fitScale(), 847.5f / 1200, 1e-5);
}

}  // namespace
}  // namespace hh::test
