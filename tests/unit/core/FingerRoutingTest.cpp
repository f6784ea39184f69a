// Fingers through the UI event system: each its own pointer from down to up,
// kept by the control it went down on; which of them reach the world.
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"
#include "platform/ui/UiSystem.h"

namespace hh::test {
namespace {

// Logs the presses and releases the world hands it.
class PressLog : public Behaviour {
  public:
    void onPress() override { engine().run<TestRun>().log.push_back("press"); }
    void onRelease() override { engine().run<TestRun>().log.push_back("release"); }
    void Hit() { engine().run<TestRun>().log.push_back("click"); }
};
HH_SCRIPT(PressLog) {
    t.op("Hit", &PressLog::Hit);
}

// A 1280x720 canvas: the look area over all of it, the joystick's 200-pixel
// square in the bottom left (centre 150, 570), a button at (1100, 100); and
// a world object that the picker finds under every point.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Look", "components": [
      {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
      {"type": "Image", "color": "#ffffff00"}, {"type": "TouchArea"}]},
    {"name": "Stick", "components": [
      {"type": "Rect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "position": [50, -50],
       "size": [200, 200]},
      {"type": "Joystick", "radius": 100}]},
    {"name": "Button", "components": [
      {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [1100, 100], "size": [120, 120]},
      {"type": "Image"}, {"type": "Button", "target": "World", "operation": "Hit"}]}]},
  {"name": "World", "scripts": {"PressLog": {}}}
]})";

const input::FingerId kLeft{0, 1}, kRight{0, 2}, kOther{0, 3};
const Vec2 kStick{150, 570}, kSky{800, 300}, kButton{1100, 100};

class FingerRouting : public EngineTest {
  protected:
    void SetUp() override {
        ui = &engine.addSystem(std::make_unique<UiSystem>(engine));
        loadScene("fingers", kScene);
        engine.runCreationHandlers();
        ui->setWorldPicker([this](Vec2, Vec2) { return engine.scene()->find("World"); });
    }
    void send(const input::InputEvent& e) {
        ui->push(e);
        engine.frame(kFrame);
    }
    Joystick& stick() { return *object("Canvas/Stick").getComponent<Joystick>(); }
    TouchArea& look() { return *object("Canvas/Look").getComponent<TouchArea>(); }

    UiSystem* ui = nullptr;
};

TEST_F(FingerRouting, TheWalkingThumbNeverTapsTheWorldBehindTheStick) {
    struct Case {
        const char* what;
        Vec2 at;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"the stick", kStick, {}},
        {"the look area", kSky, {"press", "release"}},
        {"a button", kButton, {"press", "click", "release"}},
    };
    for (const Case& c : cases) {
        run->log.clear();
        send(input::FingerDown{kLeft, c.at});
        send(input::FingerUp{kLeft, c.at});
        EXPECT_EQ(run->log, c.log) << c.what;
    }
}

TEST_F(FingerRouting, TheMouseIsOneMoreFingerBesideTheTouches) {
    send(input::FingerDown{kLeft, kStick});
    send(input::FingerMove{kLeft, kStick + Vec2{0, -100}, {0, -100}});
    send(input::FingerDown{input::kMouseFinger, kSky});
    send(input::FingerMove{input::kMouseFinger, kSky + Vec2{12, 0}, {12, 0}});
    EXPECT_EQ(look().delta().x, 12);
    EXPECT_EQ(stick().value().y, 1);
    send(input::FingerUp{input::kMouseFinger, kSky});
    EXPECT_FALSE(look().pressed());
    EXPECT_EQ(stick().value().y, 1);
}

TEST_F(FingerRouting, AFingerDownAgainWithoutItsLiftLetsGoOfWhatItHeld) {
    send(input::FingerDown{kLeft, kStick});
    send(input::FingerMove{kLeft, kStick + Vec2{100, 0}, {100, 0}});
    EXPECT_EQ(stick().value().x, 1);
    // The lift was lost; the same finger comes down on the look area.
    send(input::FingerDown{kLeft, kSky});
    EXPECT_EQ(stick().value().x, 0);
    EXPECT_TRUE(look().pressed());
}

TEST_F(FingerRouting, AControlFollowsItsFirstFingerAndThenTheNextStillDown) {
    send(input::FingerDown{kLeft, kStick + Vec2{-100, 0}});
    send(input::FingerDown{kRight, kStick + Vec2{100, 0}});
    send(input::FingerDown{kOther, kStick + Vec2{0, -100}});
    EXPECT_EQ(stick().value().x, -1);
    send(input::FingerUp{kRight, kStick});  // not the holder: nothing changes
    EXPECT_EQ(stick().value().x, -1);
    send(input::FingerUp{kLeft, kStick});
    EXPECT_EQ(stick().value().x, 0);
    EXPECT_EQ(stick().value().y, 1);
    send(input::FingerUp{kOther, kStick});
    EXPECT_EQ(stick().value().y, 0);
}

// Many points asked at once get what each asked alone gets: the control
// on top, the look area round them, nothing off the screen; a control put
// out of sight is no longer what lies there.
TEST_F(FingerRouting, PointsAskedTogetherFindWhatEachFindsAlone) {
    std::vector<Vec2> points;
    for (float x = -40; x <= 1320; x += 37)
        for (float y = -40; y <= 760; y += 29) points.push_back({x, y});
    points.push_back(kStick);
    points.push_back(kButton);
    for (bool buttonShown : {true, false}) {
        object("Canvas/Button").getComponent<RectTransform>()->shown = buttonShown;
        const std::vector<GameObject*> together = ui->elementsAt(points);
        ASSERT_EQ(together.size(), points.size());
        int found = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(together[i], ui->elementAt(points[i])) << points[i].x << "," << points[i].y;
            found += together[i] != nullptr;
        }
        EXPECT_GT(found, 0);
        EXPECT_EQ(together[points.size() - 1] == &object("Canvas/Button"), buttonShown);
    }
    EXPECT_TRUE(ui->elementsAt({}).empty());
}

}  // namespace
}  // namespace hh::test
