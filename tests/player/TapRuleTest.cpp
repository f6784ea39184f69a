#include <string>

#include "PlayerWorld.h"
#include "game/world/TapRule.h"
#include "platform/core/Behaviour.h"

namespace hh::game::test {

namespace {

class Tapped : public Behaviour {};

struct Case {
    double startTime;          // game time of the press, seconds
    float hold;                // seconds from press to release
    float pressAt, releaseAt;  // distance from the player at each
    bool taken;
};

// The window and the reach both include their limit, late in a level as well
// as early (game time is a float in the scripts).
TEST(TapRule, WindowAndReachIncludeTheirLimitsAtAnyTime) {
    const Case cases[] = {
        {1, 0.3f, 3.0f, 3.0f, true},    {1, 0.31f, 2.0f, 2.0f, false},    {1, 0.0f, 2.9f, 3.1f, false},
        {1, 0.1f, 3.1f, 2.9f, false},   {600, 0.3f, 3.0f, 3.0f, true},    {600, 0.31f, 1.0f, 1.0f, false},
        {3600, 0.3f, 3.0f, 3.0f, true}, {3600, 0.1f, 3.01f, 3.0f, false}, {7.5, 0.2f, 0.0f, 0.0f, true},
    };
    const TapRule rule(3.0f);
    for (const Case& c : cases) {
        PlayerWorld w("player_saveload");
        Scene& s = *w.engine.scene();
        GameObject& player = s.create("FPSController");
        GameObject& item = s.create("item");
        item.transform().setPosition({10, 1, 10});
        auto& self = item.addComponent<Tapped>();
        float clickTime = -100;
        // Fixed steps of exactly the start time, then of exactly the hold.
        w.engine.frame(static_cast<float>(c.startTime - w.engine.time().time));
        player.transform().setPosition(item.transform().position() + Vec3{c.pressAt, 0, 0});
        rule.press(self, player.ref(), clickTime);
        w.engine.frame(c.hold);
        player.transform().setPosition(item.transform().position() + Vec3{0, 0, c.releaseAt});
        EXPECT_EQ(rule.release(self, player.ref(), clickTime), c.taken)
            << "at " << c.startTime << " s, held " << c.hold << " s, " << c.pressAt << " then "
            << c.releaseAt;
    }
}

// A press out of reach keeps the earlier press's time: its release succeeds
// only while that press is within the window.
TEST(TapRule, AFailedPressKeepsTheTimeOfTheLastGoodOne) {
    PlayerWorld w("player_saveload");
    Scene& s = *w.engine.scene();
    GameObject& player = s.create("FPSController");
    GameObject& item = s.create("item");
    auto& self = item.addComponent<Tapped>();
    const TapRule rule(3.0f);
    float clickTime = 0;
    w.engine.frame(0.5f);
    player.transform().setPosition({1, 0, 0});
    EXPECT_TRUE(rule.press(self, player.ref(), clickTime));
    const float good = clickTime;
    w.engine.frame(0.1f);
    player.transform().setPosition({4, 0, 0});
    EXPECT_FALSE(rule.press(self, player.ref(), clickTime));
    EXPECT_EQ(clickTime, good);
    player.transform().setPosition({1, 0, 0});
    w.engine.frame(0.1f);
    EXPECT_TRUE(rule.release(self, player.ref(), clickTime));
    w.engine.frame(0.2f);
    EXPECT_FALSE(rule.release(self, player.ref(), clickTime));
    EXPECT_FALSE(rule.release(self, ObjectRef(), clickTime)) << "no player is never in reach";
}

}  // namespace

}  // namespace hh::game::test
