// Every chapter is fair to a player who runs and hides. A catch puts the
// player back at "SpawnPoint" and the catcher back at home, so the spawn
// point must lie out of the old people's sight from their homes and posts
// (by their own sight rule: the eye 1.7 above the feet, a free ray to the
// player's head, at most 50 away, in whatever direction they face, with the
// doors they open standing open); so must the place where the opening lets
// go of the player, from every step of her first walk too. And a hiding
// place must be a short run from the spawn point and from every landmark the
// grandmother patrols. The grandfather's dog sees by the same rule; while
// the gate it guards is locked it keeps to two patrol points, and its bite
// starts the chapter again, so those count as posts, and the way from the
// spawn point by the red key to the shed lies out of its sight from them.
// The way into a safe zone keeps her walks out of it even with its door open.
//
// The check runs for each chapter whose level exists.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/WorldSystems.h"
#include "game/Game.h"
#include "game/enemies/DogGrandpa.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanPa.h"
#include "game/player/PlayerPlacement.h"
#include "game/world/Door.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/UiSystem.h"

namespace hh {
namespace {

namespace fs = std::filesystem;

constexpr float kEyeHeight = 1.7f;         // the antagonists' eye over their feet
constexpr float kBodyAboveFeet = 0.9015f;  // the player's body centre, where it stands
constexpr float kAimAboveBody = 0.8f;      // the point their sight ray aims at
constexpr float kFarthestSight = 50.0f;
// Metres of walk from a place to a spot from which a cabinet's door is
// tapped: under three seconds of running.
constexpr float kShortRun = 11.0f;
constexpr float kInFrontOfTheDoor = 1.0f;

class Fairness : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        const fs::path level =
            fs::path(HH_SOURCE_DIR) / "assets" / "scenes" / (std::string(GetParam()) + ".json");
        if (!fs::exists(level)) GTEST_SKIP() << "no level " << GetParam() << " yet";
        std::string pattern = (fs::temp_directory_path() / "hh-fair-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        data_ = pattern;
        engine_.setSceneSource(std::make_unique<JsonSceneSource>(engine_));
        engine_.setAssetRoots({fs::path(HH_SOURCE_DIR) / "assets"});
        const WorldSystems systems = addWorldSystems(engine_);
        physics_ = &systems.physics;
        nav_ = &systems.nav;
        game::install(engine_, {data_.string(), "English", true});
        // Looked at as loaded: the grandfather removes his post's marker on
        // creation.
        ASSERT_EQ(engine_.loadSceneNow(GetParam()), "");
        ASSERT_TRUE(nav_->world() && nav_->world()->hasMesh());
    }
    void TearDown() override {
        std::error_code ec;
        if (!data_.empty()) fs::remove_all(data_, ec);
    }

    Scene& scene() { return *engine_.scene(); }
    GameObject& need(const std::string& name) {
        GameObject* g = scene().findAny(name);
        if (!g) throw std::runtime_error("no " + name + " in " + GetParam());
        return *g;
    }
    template <class Script>
    std::vector<GameObject*> carrying() {
        std::vector<GameObject*> out;
        for (Script* s : scene().componentsOf<Script>()) out.push_back(&s->gameObject());
        return out;
    }
    // Where each of the old people stands when nobody is after the player:
    // the grandmother's home, the grandfather's post (where his dog keeps
    // to him), and the two points the dog patrols while the dark-key gate
    // is locked, where it stops and looks about: a bite there starts the
    // chapter again.
    std::vector<std::pair<std::string, Vec3>> homes() {
        std::vector<std::pair<std::string, Vec3>> out;
        for (GameObject* ma : carrying<game::HumanMa>())
            out.push_back({ma->name() + "'s home", ma->transform().position()});
        if (!carrying<game::HumanPa>().empty())
            out.push_back({"the grandfather's post", need("PosGrandPA").transform().position()});
        for (const auto& post : dogPosts()) out.push_back(post);
        return out;
    }
    // Their markers, or once the dog has taken them away, what it took.
    std::vector<std::pair<std::string, Vec3>> dogPosts() {
        std::vector<std::pair<std::string, Vec3>> out;
        for (game::DogGrandpa* dog : scene().componentsOf<game::DogGrandpa>())
            for (auto [name, taken] :
                 {std::pair{"DogPos0", dog->DogPos0}, std::pair{"DogPos1", dog->DogPos1}}) {
                GameObject* marker = scene().findAny(name);
                out.push_back({std::string("the dog's patrol point ") + name,
                               marker ? marker->transform().position() : taken});
            }
        return out;
    }
    std::vector<GameObject*> withScript(const char* script) {
        std::vector<GameObject*> out;
        scene().visit(
            [&](GameObject& g) {
                if (g.getComponent(script)) out.push_back(&g);
                return false;
            },
            false);
        return out;
    }
    // Each spot of the mesh in front of a cabinet's door, from where the
    // door is tapped.
    std::vector<std::pair<std::string, Vec3>> hidingSpots() {
        std::vector<std::pair<std::string, Vec3>> out;
        for (GameObject* g : withScript("CameraHide")) {
            const Transform& door = g->transform();
            Vec3 front = door.position() + door.forward() * kInFrontOfTheDoor;
            if (auto spot = nav_->world()->nearestPoint(front, {0.6f, 1.0f, 0.6f}))
                out.push_back({door.parent() ? door.parent()->gameObject().name() : g->name(), *spot});
        }
        return out;
    }
    // Metres of walk to the nearest hiding spot, and its name.
    std::pair<float, std::string> nearestHide(Vec3 from) {
        std::pair<float, std::string> best{std::numeric_limits<float>::infinity(), "none"};
        for (auto& [name, spot] : hidingSpots()) {
            NavPath p = nav_->world()->findPath(from, spot, {1.0f, 1.2f, 1.0f});
            if (p.found && p.complete && p.length < best.first) best = {p.length, name};
        }
        return best;
    }

    // The sight rule's ray from `eye` to `aim`: seen when the first solid
    // thing it meets, past the antagonists' own bodies and catch cameras, is
    // the player, within the farthest sight.
    bool seesPlayer(Vec3 eye, Vec3 aim) {
        const Vec3 way = (aim - eye).normalized();
        if ((aim - eye).length() > kFarthestSight) return false;
        Vec3 from = eye;
        for (int i = 0; i < 6; ++i) {
            std::optional<PhysicsHit> hit = physics_->raycast(from, way, (aim - from).length() + 0.5f);
            if (!hit || !hit->object) return false;
            bool bot = false, player = false;
            for (const Transform* t = &hit->object->transform(); t; t = t->parent()) {
                bot = bot || t->gameObject().compareTag("Bot");
                player = player || t->gameObject().compareTag("Player");
            }
            if (!bot) return player;
            from = hit->point + way * 0.05f;
        }
        return false;
    }

    // Every one of `places` looks for the player where he stands now, with
    // room to spare: an agent put back at home stands within a hand's
    // breadth of it, and the player wherever the body settles. Each sighting
    // fails, naming `standing`, who saw him and from where.
    void expectUnseenFrom(const std::vector<std::pair<std::string, Vec3>>& places, const GameObject& player,
                          const std::string& standing) {
        const float kRoom = 0.4f;
        for (auto& [who, at] : places) {
            SCOPED_TRACE(who);
            for (float dx : {-kRoom, 0.0f, kRoom})
                for (float dz : {-kRoom, 0.0f, kRoom}) {
                    const Vec3 eye = at + Vec3{dx, kEyeHeight, dz};
                    const Vec3 aim = player.transform().position() + Vec3{0, kAimAboveBody, 0};
                    EXPECT_FALSE(seesPlayer(eye, aim)) << standing << " is seen from " << who << " at "
                                                       << eye.x << " " << eye.y << " " << eye.z;
                }
        }
    }
    static std::string coords(Vec3 v) {
        std::ostringstream out;
        out << v.x << " " << v.y << " " << v.z;
        return out.str();
    }

    // Nothing solid between `eye` and `aim` but the antagonists and the
    // player's own body, within the farthest sight: the player standing at
    // `aim` would be seen.
    bool clearLine(Vec3 eye, Vec3 aim) {
        if ((aim - eye).length() > kFarthestSight) return false;
        const Vec3 way = (aim - eye).normalized();
        Vec3 from = eye;
        for (int i = 0; i < 8; ++i) {
            const float left = (aim - from).length();
            std::optional<PhysicsHit> hit = physics_->raycast(from, way, left);
            if (!hit || !hit->object || distance(hit->point, from) >= left - 0.05f) return true;
            bool passable = false;
            for (const Transform* t = &hit->object->transform(); t; t = t->parent())
                passable =
                    passable || t->gameObject().compareTag("Bot") || t->gameObject().compareTag("Player");
            if (!passable) return false;
            from = hit->point + way * 0.05f;
        }
        return false;
    }

    Engine engine_;
    PhysicsSystem* physics_ = nullptr;
    NavSystem* nav_ = nullptr;
    fs::path data_;
};

TEST_P(Fairness, TheSpawnPointIsOutOfSightOfTheOldPeoplesHomesAndPosts) {
    // The doors the antagonists open stand open; a closed one would hide
    // the player only until one of them walks through it.
    for (GameObject* door : carrying<game::Door>()) door->setActive(false);
    GameObject& player = need("FPSController");
    const Vec3 spawn = need("SpawnPoint").transform().position();
    const auto places = homes();
    // Put there as a catch puts it, and settled, with the catch cameras
    // put away.
    game::putAtSpawnPoint(player);
    for (int i = 0; i < 60; ++i) engine_.frame(1.0f / 60.0f);
    expectUnseenFrom(places, player, "the spawn point " + coords(spawn));
}

// Woken at the spawn point with the catcher coming back to where it
// happened, the player runs for the nearest cabinet; standing at its door
// to climb in, he must be out of their sight from their homes and posts
// too, or the cabinet would refuse him.
TEST_P(Fairness, TheCabinetNearestTheSpawnPointIsOutOfSightOfTheirHomesAndPosts) {
    for (GameObject* door : carrying<game::Door>()) door->setActive(false);
    GameObject& player = need("FPSController");
    auto from = nav_->world()->nearestPoint(need("SpawnPoint").transform().position(), {2.0f, 1.5f, 2.0f});
    ASSERT_TRUE(from.has_value());
    const auto [metres, cabinet] = nearestHide(*from);
    std::optional<Vec3> door;
    for (auto& [name, spot] : hidingSpots())
        if (name == cabinet) door = spot;
    ASSERT_TRUE(door.has_value()) << "no cabinet near the spawn point";
    const auto places = homes();  // before the grandfather takes his post's marker away
    game::placePlayer(player, *door + Vec3{0, kBodyAboveFeet, 0});
    for (int i = 0; i < 60; ++i) engine_.frame(1.0f / 60.0f);
    expectUnseenFrom(places, player, "the player at the door of " + cabinet);
}

// The opening lets go of the player where the level put him. The first
// seconds after it are his to look about in: he stands out of sight of the
// old people's homes and posts, and of every step of the grandmother's
// first walk, to the landmark she goes to first, where she searches.
TEST_P(Fairness, TheOpeningLeavesThePlayerOutOfSightOfTheirHomesAndOfHerFirstWalk) {
    for (GameObject* door : carrying<game::Door>()) door->setActive(false);
    GameObject& player = need("FPSController");
    std::vector<std::pair<std::string, Vec3>> places = homes();
    if (const char* first = game::HumanMa::firstLandmark(GetParam()))
        for (GameObject* ma : carrying<game::HumanMa>()) {
            const Vec3 to = need(first).transform().position();
            NavPath walk = nav_->world()->findPath(ma->transform().position(), to, {1.0f, 1.5f, 1.0f});
            ASSERT_TRUE(walk.found) << ma->name() << " has no way to " << first;
            for (size_t i = 1; i < walk.points.size(); ++i) {
                const Vec3 a = walk.points[i - 1], b = walk.points[i];
                const float leg = distance(a, b);
                for (float s = 0; s < leg; s += 0.5f)
                    places.push_back({ma->name() + " on her way to " + first, a + (b - a) * (s / leg)});
            }
            places.push_back({ma->name() + " at " + first, to});
        }
    const Vec3 start = player.transform().position();
    for (int i = 0; i < 60; ++i) engine_.frame(1.0f / 60.0f);
    expectUnseenFrom(places, player, "the player, let go at " + coords(start) + ",");
}

// Before the meat is in hand the player fetches the red key, wherever level
// start put it, and opens the shed with it: the whole of that way, from the
// spawn point, lies out of the dog's sight from the points it patrols.
TEST_P(Fairness, TheWayFromTheSpawnPointToTheRedKeyAndTheShedIsOutOfTheDogsSight) {
    const auto posts = dogPosts();
    if (posts.empty()) GTEST_SKIP() << "no dog in " << GetParam();
    const auto onMesh = [&](Vec3 p) {
        auto at = nav_->world()->nearestPoint(p, {2.0f, 1.5f, 2.0f});
        if (!at)
            throw std::runtime_error("off the mesh by " + std::to_string(p.x) + " " + std::to_string(p.z));
        return *at;
    };
    const Vec3 spawn = onMesh(need("SpawnPoint").transform().position());
    // Just outside the shed's door, on the yard's side.
    const Transform& shedDoor = need("DoorShed").transform();
    const Vec3 shed = onMesh(shedDoor.position() + Vec3{0.65f, 0, 1.0f});
    // Level start puts the key on one of the places its markers mark.
    std::vector<Vec3> keys;
    for (GameObject* m : scene().findAllWithTag("RedKey")) keys.push_back(m->transform().position());
    ASSERT_FALSE(keys.empty()) << "no place for the red key";
    for (GameObject* door : carrying<game::Door>()) door->setActive(false);
    for (const Vec3& key : keys) {
        const Vec3 at = onMesh(key);
        for (auto& [who, post] : posts) {
            // The places of the way seen from there: how many, and the first.
            int seen = 0;
            Vec3 first{};
            for (auto [from, to] : {std::pair{spawn, at}, std::pair{at, shed}}) {
                NavPath walk = nav_->world()->findPath(from, to, {1.0f, 1.5f, 1.0f});
                ASSERT_TRUE(walk.found && walk.complete)
                    << "no way to or from the red key at " << key.x << " " << key.z;
                for (size_t i = 1; i < walk.points.size(); ++i) {
                    const Vec3 a = walk.points[i - 1], b = walk.points[i];
                    const float leg = distance(a, b);
                    for (float s = 0; s <= leg; s += 0.5f) {
                        const Vec3 p = a + (b - a) * (leg > 0 ? s / leg : 0.0f);
                        if (clearLine(post + Vec3{0, kEyeHeight, 0},
                                      p + Vec3{0, kBodyAboveFeet + kAimAboveBody, 0}))
                            if (seen++ == 0) first = p;
                    }
                }
            }
            EXPECT_EQ(seen, 0) << "on the way by the red key at " << key.x << " " << key.z
                               << " the player is seen " << seen << " times every half metre from " << who
                               << " at " << post.x << " " << post.z << ", first at " << first.x << " "
                               << first.z;
        }
    }
}

// A catch puts the body's centre at the spawn point: it must come to stand
// on the floor there, not sink through it to the one below.
TEST_P(Fairness, ThePlayerPutAtTheSpawnPointStandsOnItsFloor) {
    GameObject& player = need("FPSController");
    const Vec3 spawn = need("SpawnPoint").transform().position();
    auto floor = nav_->world()->nearestPoint(spawn, {0.5f, 1.5f, 0.5f});
    ASSERT_TRUE(floor.has_value()) << "no floor at the spawn point " << spawn.x << " " << spawn.y << " "
                                   << spawn.z;
    game::putAtSpawnPoint(player);
    for (int i = 0; i < 120; ++i) engine_.frame(1.0f / 60.0f);
    const Vec3 feet = player.transform().position() - Vec3{0, kBodyAboveFeet, 0};
    EXPECT_NEAR(feet.y, floor->y, 0.3f)
        << "put at the spawn point, the player stands at " << feet.x << " " << feet.y << " " << feet.z;
}

TEST_P(Fairness, AHidingPlaceIsAShortRunFromTheSpawnPointAndFromEveryLandmarkShePatrols) {
    ASSERT_FALSE(hidingSpots().empty()) << "no cabinet to hide in";
    std::vector<std::pair<std::string, Vec3>> places{
        {"SpawnPoint", need("SpawnPoint").transform().position()}};
    for (const char* landmark : game::HumanMa::landmarks(GetParam()))
        places.push_back({landmark, need(landmark).transform().position()});
    for (auto& [name, p] : places) {
        SCOPED_TRACE(name);
        auto from = nav_->world()->nearestPoint(p, {2.0f, 1.5f, 2.0f});
        ASSERT_TRUE(from.has_value()) << name << " is off the mesh";
        auto [metres, cabinet] = nearestHide(*from);
        EXPECT_LE(metres, kShortRun) << "from " << name << " the nearest cabinet, " << cabinet << ", is "
                                     << metres << " m away";
    }
}

// Its door may stand open: the grandmother sent inside stops at the way in.
TEST_P(Fairness, NoWalkOfTheAntagonistsLeadsIntoASafeZone) {
    const std::vector<GameObject*> zones = withScript("HelpSafeZona");
    for (GameObject* door : carrying<game::Door>()) door->setActive(false);
    for (GameObject* ma : carrying<game::HumanMa>())
        for (GameObject* zone : zones) {
            SCOPED_TRACE(zone->name());
            auto inside = nav_->world()->nearestPoint(zone->transform().position(), {1.0f, 1.5f, 1.0f});
            ASSERT_TRUE(inside.has_value());
            NavPath p = nav_->world()->findPath(ma->transform().position(), *inside, {0.3f, 1.5f, 0.3f});
            EXPECT_FALSE(p.found && p.complete) << ma->name() << " can walk into " << zone->name();
        }
}

INSTANTIATE_TEST_SUITE_P(Chapters, Fairness, ::testing::Values("game", "game2"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace hh
