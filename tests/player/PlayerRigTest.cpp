#include <cmath>

#include "PlayerWorld.h"

namespace hh::game::test {

namespace {

// Rays from outside at the head's centre, from every side and from below and
// above the head's height, as an antagonist's eyes would look: each meets the
// head before the body. Rays at the chest meet the body.
TEST(PlayerRig, ASightRayAtTheHeadMeetsTheHeadBeforeTheBody) {
    PlayerWorld w("player_room");
    w.frames(30);
    GameObject& body = w.find("FPSController");
    GameObject& head = w.find("PlayerHead");
    EXPECT_EQ(head.tag(), "PlayerHead");
    EXPECT_EQ(body.tag(), "Player");
    const Vec3 target = head.transform().position();
    struct Case {
        float yawDegrees, distance, eyeHeight;  // eye height relative to the head's centre
    };
    const Case cases[] = {
        {0, 5, 0}, {90, 5, 0}, {180, 5, 0}, {270, 5, 0}, {45, 2, -0.3f}, {135, 8, 0.5f}, {300, 3, -0.15f},
    };
    for (const Case& c : cases) {
        const float a = c.yawDegrees * kDegToRad;
        const Vec3 eye = target + Vec3{std::sin(a) * c.distance, c.eyeHeight, std::cos(a) * c.distance};
        auto hit = w.physics->raycast(eye, target - eye, 20);
        ASSERT_TRUE(hit) << c.yawDegrees;
        EXPECT_EQ(hit->object, &head) << "from " << c.yawDegrees << " degrees at " << c.distance;
    }
    const Vec3 chest = body.transform().position();
    auto low = w.physics->raycast(chest + Vec3{4, 0, 0}, {-1, 0, 0}, 20);
    ASSERT_TRUE(low);
    EXPECT_EQ(low->object, &body);
}

// The player's own view looks out through its head and body: the touch ray
// from the camera meets the item ahead, not the player.
TEST(PlayerRig, TheViewSeesPastThePlayersOwnColliders) {
    PlayerWorld w("player_room");
    w.frames(10);
    GameObject& cam = w.find("FirstPersonCharacter");
    GameObject& knife = w.find("gm_knife");
    const Vec3 from = cam.transform().position();
    auto hit = w.physics->raycast(from, knife.transform().position() - from, 30);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &knife);
}

}  // namespace

}  // namespace hh::game::test
