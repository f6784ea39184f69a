// The chapter-1 scene "game" loaded with the real physics and navigation: the
// objects its scripts look up by name or tag are there, and every place an
// antagonist walks to or an item may be scattered to lies on the navigation
// mesh and can be walked to from the spawn point.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/WorldSystems.h"
#include "assets/scenes/game.names.h"
#include "game/Game.h"
#include "game/state/GameRun.h"
#include "game/world/DoorCode.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneComponents.h"
#include "platform/ui/UiSystem.h"

namespace hh {
namespace {

namespace fs = std::filesystem;
namespace n = level::game;

// The five random placements of level start: marker tag, item moved onto one.
const std::vector<std::pair<std::string, std::string>> kPlacements = {
    {n::tags::GreenKey, n::gm_KeyGreen},
    {n::tags::RedKey, n::gm_KeyRed},
    {n::tags::SpawnScrewdriver, n::gm_screwdriver},
    {n::tags::Kusachki, n::gm_kusachki},
    {n::tags::SpawnWheel, n::gm_wheel1},
};

// Places the antagonists and the opening walk go to.
const std::vector<std::string> kLandmarks = {n::table45,           n::ChairMainRoom, n::pumpkin371,
                                             n::kitchenFridge,     n::sideTable_4,   n::PosGrandPA,
                                             n::benchCushion782q1, n::PromoStart};

class GameScene : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hh-level-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        data_ = pattern;
        engine_.setSceneSource(std::make_unique<JsonSceneSource>(engine_));
        engine_.setAssetRoots({fs::path(HH_SOURCE_DIR) / "assets"});
        engine_.random().setSeed(seed());
        engine_.setLogSink([this](LogLevel level, const std::string& m) {
            if (level != LogLevel::Info) problems_.push_back(m);
        });
        nav_ = &addWorldSystems(engine_).nav;
        game::install(engine_, {data_.string(), "English", true});
        // Level start and the grandfather remove their markers on creation,
        // so the scene is looked at as loaded, before any handler runs.
        ASSERT_EQ(engine_.loadSceneNow("game"), "");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(data_, ec);
    }
    virtual uint64_t seed() const { return 1; }

    Scene& scene() { return *engine_.scene(); }
    Vec3 at(const std::string& name) {
        GameObject* g = scene().findAny(name);
        return g ? g->transform().position() : Vec3{};
    }

    Engine engine_;
    NavSystem* nav_ = nullptr;
    fs::path data_;
    std::vector<std::string> problems_;
};

TEST_F(GameScene, LoadsAndBakesWithoutComplaint) {
    EXPECT_EQ(nav_->bakeError(), "");
    ASSERT_NE(nav_->world(), nullptr);
    EXPECT_TRUE(nav_->world()->hasMesh());
    engine_.runCreationHandlers();
    for (int i = 0; i < 30; ++i) engine_.frame(1.0f / 60.0f);
    EXPECT_EQ(engine_.scene()->name(), "game");
    EXPECT_TRUE(problems_.empty()) << problems_.front();
}

// Objects the chapter's scripts find by name, with the script each must carry
// ("" for a plain object) and the tag it must have ("" for any).
struct Named {
    const char* name;
    const char* script;
    const char* tag;
};

const Named kNamed[] = {
    // the player rig and the HUD
    {n::FPSController, "MeHuman", "Player"},
    {n::PlayerHead, "", "PlayerHead"},
    {n::CameraFPS, "", ""},
    {n::FirstPersonCharacter, "", ""},
    {n::FPSHand2, "", ""},
    {n::FPSimpulse, "", ""},
    {n::BulletPos, "", ""},
    {n::Canvas, "", ""},
    {n::IcoSetup, "IcoSetup", ""},
    {n::IcoTip, "IcoTip", ""},
    {n::IcoDropDown, "", ""},
    {n::IcoShoot, "IcoShoot", ""},
    {n::IcoBullet, "", ""},
    {n::IcoBulletText, "", ""},
    {n::IcoSkullText, "", ""},
    {n::CanvasBlood, "", ""},
    {n::icoDownUp, "IcoDown", ""},
    {n::IcoUp, "", ""},
    {n::IcoDown, "", ""},
    // the run's records and level start
    {n::Texts, "VariblesGlobalText", ""},
    {n::GameLoad, "GameLoad", ""},
    {n::textcode, "", ""},
    // the antagonists and their places
    {n::GrandMA, "HumanMa", "Bot"},
    {n::CameraGrandMA, "", ""},
    {n::GrandPA, "HumanPa", "Bot"},
    {n::CameraGrandPA, "", ""},
    {n::PosGrandPA, "", ""},
    {n::SpawnPoint, "", ""},
    {n::table45, "", ""},
    {n::ChairMainRoom, "", ""},
    {n::pumpkin371, "", ""},
    {n::kitchenFridge, "", ""},
    {n::sideTable_4, "", ""},
    {n::Zone1, "Zone1", ""},
    {n::Zone2, "Zone2", ""},
    {n::RedCabel, "RedCabel", ""},
    // the opening
    {n::PromoStart, "PromoStart", ""},
    {n::benchCushion782q1, "", ""},
    // ground models of the items chapter 1 uses
    {n::gm_KeyGreen, "KeyGreen", ""},
    {n::gm_KeyRed, "KeyRed", ""},
    {n::gm_screwdriver, "Screwdriver", ""},
    {n::gm_kusachki, "Kusachki", ""},
    {n::gm_wheel1, "wheel1", ""},
    {n::gm_wheel2, "wheel2", ""},
    {n::gm_jerrycan, "jerrycan", ""},
    {n::gm_keycar, "keycar", ""},
    {n::gm_crowbar, "Crowbar", ""},
    {n::gm_axe, "Axe", ""},
    {n::gm_molotok, "Molotok", ""},
    {n::gm_Saw, "Saw", ""},
    {n::gm_wrench01, "wrench01", ""},
    {n::gm_tabcode, "tabcode", ""},
    {n::gm_knife, "Knife", ""},
    {n::gm_Pistol, "Pistol", ""},
    {n::gm_wood, "WoodGM", ""},
    // locks, obstacles and repairs
    {n::DoorStore, "Door", ""},
    {n::DoorChild, "Door", ""},
    {n::DoorStudy, "DoorCode", ""},
    {n::SafeDoor, "DoorSafe", ""},
    {n::Grate, "DoorReshetka", ""},
    {n::CodeColorRed, "", ""},
    {n::CodeColorGreen, "", ""},
    {n::BarrelStairs1, "ActionBochka", ""},
    {n::BoxStairs1, "ActionBox", ""},
    {n::WallBreak, "WallBreak", ""},
    {n::BoardNailed, "Wood", ""},
    {n::FloorHole, "ActionWood", ""},
    {n::set_wood, "", ""},
    {n::Krishka, "", ""},
    {n::Dver, "", ""},
    // hiding, the stun gun, the radio, the signs and the hints
    {n::CabinetLiving, "", ""},
    {n::Workbench, "warbench", ""},
    {n::PartPistol1, "PartPistol", ""},
    {n::PartPistol2, "PartPistol", ""},
    {n::Battery1, "Battery", ""},
    {n::BankaEnergy1, "BankaEnergy", ""},
    {n::Radio, "RadioAchiv", ""},
    {n::SignWorkbench, "Pictures", ""},
    {n::HelpCarZone, "HelpCar", ""},
    {n::HelpDiraPolZone, "HelpDiraPol", ""},
    {n::HelpSafeZonaZone, "HelpSafeZona", ""},
    {n::HelpSafeZona2Zone, "HelpSafeZona2", ""},
    // the car
    {n::NormalCar1, "ActionCar", ""},
    {n::NormalCar1_FrontLeftWheel, "", ""},
    {n::NormalCar1_FrontRightWheel, "", ""},
};

TEST_F(GameScene, HasEveryObjectItsScriptsLookUp) {
    for (const Named& n : kNamed) {
        SCOPED_TRACE(n.name);
        GameObject* g = scene().findAny(n.name);
        ASSERT_NE(g, nullptr) << "no object named " << n.name;
        if (*n.tag) {
            EXPECT_EQ(g->tag(), n.tag);
        }
        // A script the game does not have yet cannot be in the scene; its
        // object stands ready for it.
        if (*n.script && engine_.types().find(n.script)) {
            EXPECT_NE(g->getComponent(n.script), nullptr) << n.name << " lacks " << n.script;
        }
    }
}

TEST_F(GameScene, CabinetsHideAndEveryScrewGroupIsComplete) {
    int cabinets = 0;
    std::map<std::string, int> screws;
    scene().visit(
        [&](GameObject& g) {
            if (g.getComponent("CameraHide")) ++cabinets;
            for (const char* s : {"screwObject", "screwObject2", "screwObject3", "screwObject4"})
                if (g.getComponent(s)) ++screws[s];
            return false;
        },
        false);
    EXPECT_GE(cabinets, 2);
    for (auto& [script, count] : screws) EXPECT_EQ(count, 4) << script;
    // both lid groups would fight over the one "Krishka"
    EXPECT_FALSE(screws.count("screwObject") && screws.count("screwObject2"));
}

TEST_F(GameScene, EachPlacementHasMarkersInDifferentPlaces) {
    for (auto& [tag, item] : kPlacements) {
        SCOPED_TRACE(tag);
        auto markers = scene().findAllWithTag(tag);
        ASSERT_GE(markers.size(), 2u);
        float farthest = 0;
        for (GameObject* a : markers)
            for (GameObject* b : markers)
                farthest =
                    std::max(farthest, (a->transform().position() - b->transform().position()).length());
        EXPECT_GT(farthest, 4.0f) << "the markers of " << tag << " lie in one spot";
    }
}

TEST_F(GameScene, MarkersAndLandmarksCanBeWalkedToFromTheSpawnPoint) {
    NavWorld& world = *nav_->world();
    // The body's centre is put there: it stands on the floor below.
    auto feet = world.nearestPoint(at(n::SpawnPoint) - Vec3{0, 0.9015f, 0}, {0.2f, 0.3f, 0.2f});
    ASSERT_TRUE(feet.has_value());
    Vec3 spawn = *feet;
    std::vector<std::pair<std::string, Vec3>> places;
    for (auto& [tag, item] : kPlacements)
        for (GameObject* m : scene().findAllWithTag(tag))
            places.push_back({m->name(), m->transform().position()});
    for (auto& name : kLandmarks) {
        ASSERT_NE(scene().findAny(name), nullptr) << name;
        places.push_back({name, at(name)});
    }
    for (auto& [name, p] : places) {
        SCOPED_TRACE(name);
        // a landmark on furniture (the bench cushion) is walked to from the floor beside it
        Vec3 floor = name == n::benchCushion782q1 ? Vec3{p.x, p.y - 0.5f, p.z - 0.8f} : p;
        EXPECT_TRUE(world.isOnMesh(floor)) << name << " at " << floor.x << " " << floor.y << " " << floor.z;
        NavPath path = world.findPath(spawn, floor);
        EXPECT_TRUE(path.found);
        EXPECT_TRUE(path.complete) << name << " cannot be reached from the spawn point";
    }
}

// The cellar lies behind the pile at the head of its stairs, and the hidden
// room behind the brick wall: closed to walking until they are broken, open
// once they are gone. (The garage lies behind its screwed side door: below.)
TEST_F(GameScene, TheCellarOpensWhenThePileAndTheWallAreBroken) {
    NavWorld& world = *nav_->world();
    const Vec3 spawn = at(n::SpawnPoint) - Vec3{0, 0.9015f, 0};  // the feet of a body put there
    const Vec3 cellar{6.5f, -2.85f, 3.5f}, hidden{3.3f, -2.85f, 5.0f};
    auto reaches = [&](Vec3 to) {
        NavPath p = world.findPath(spawn, to, {0.5f, 0.5f, 0.5f});
        return p.found && p.complete;
    };
    EXPECT_FALSE(reaches(Vec3{15.0f, 0.05f, 6.0f})) << "beside the car";
    engine_.runCreationHandlers();
    engine_.frame(1.0f / 60.0f);
    EXPECT_FALSE(reaches(cellar));
    for (const char* name : {n::BarrelStairs1, "BoxStairs1", "BoxStairs2"}) {
        ASSERT_NE(scene().find(name), nullptr) << name;
        scene().destroy(*scene().find(name));
    }
    // The mesh is baked again beside the game and put in half a second later.
    for (int i = 0; i < 3; ++i) engine_.frame(1.0f / 60.0f);
    EXPECT_FALSE(reaches(cellar)) << "the new mesh came before its appointed frame";
    for (int i = 0; i < 30; ++i) engine_.frame(1.0f / 60.0f);
    EXPECT_TRUE(reaches(cellar));
    EXPECT_FALSE(reaches(hidden));
    scene().destroy(*scene().find(n::WallBreak));
    for (int i = 0; i < 33; ++i) engine_.frame(1.0f / 60.0f);
    EXPECT_TRUE(reaches(hidden));
}

// The antagonists do not open the code door of the study, the board nailed
// across the bathroom's doorway or the screwed side door of the garage: each
// closes its room to their walks until the player opens or removes it.
TEST_F(GameScene, TheStudyTheBathroomAndTheGarageAreClosedToWalksUntilTheirBarriersGo) {
    NavWorld& world = *nav_->world();
    const Vec3 home = at(n::GrandMA);
    auto reaches = [&](Vec3 to) {
        NavPath p = world.findPath(home, to, {0.5f, 0.5f, 0.5f});
        return p.found && p.complete;
    };
    engine_.runCreationHandlers();
    engine_.frame(1.0f / 60.0f);
    struct Barrier {
        const char* room;
        Vec3 inside;
        std::function<void()> open;
    };
    const Barrier kBarriers[] = {
        {"the study",
         {6.0f, 3.15f, 10.5f},
         [&] {
             game::globals(engine_).CODEnumberGenerateOpen = "OPEN";
             scene().find(n::DoorStudy)->getComponent<game::DoorCode>()->OpenClose();
         }},
        {"the bathroom", {6.0f, 3.15f, 3.5f}, [&] { scene().destroy(*scene().find(n::BoardNailed)); }},
        {"the garage", {15.0f, 0.05f, 6.0f}, [&] { scene().destroy(*scene().find(n::Dver)); }},
    };
    for (const Barrier& b : kBarriers) {
        SCOPED_TRACE(b.room);
        EXPECT_FALSE(reaches(b.inside)) << "she walks into " << b.room << " through its closed barrier";
        b.open();
        // However late the mesh is baked again after a change.
        for (int i = 0; i < 40; ++i) engine_.frame(1.0f / 60.0f);
        EXPECT_TRUE(reaches(b.inside)) << b.room << " stays closed with its barrier gone";
    }
}

// Every sign reads from open space: its text lies on a surface that is not a
// window's glass, across its whole width, and nothing stands in front of it
// for a step. (A sign reads from the side its local -z points to.)
TEST_F(GameScene, EverySignFacesOpenSpaceFromAWall) {
    engine_.runCreationHandlers();
    engine_.frame(1.0f / 60.0f);
    auto* physics = engine_.system<PhysicsSystem>();
    ASSERT_NE(physics, nullptr);
    int signs = 0;
    scene().visit(
        [&](GameObject& g) {
            auto* text = g.getComponent<Text3D>();
            if (!g.getComponent("Pictures") || !text) return false;
            ++signs;
            SCOPED_TRACE(g.name());
            size_t longest = 0, line = 0;
            for (char c : text->text) {
                // UTF-8: count the lead bytes only
                if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++line;
                if (c == '\n') line = 0;
                longest = std::max(longest, line);
            }
            const float halfWidth = 0.5f * 0.55f * text->characterSize * static_cast<float>(longest);
            const Vec3 facing = g.transform().rotation() * Vec3{0, 0, -1};
            const Vec3 across = g.transform().right();
            for (float f : {-0.9f, 0.0f, 0.9f}) {
                const Vec3 at = g.transform().position() + across * (f * halfWidth);
                auto behind = physics->raycast(at + facing * 0.05f, -facing, 0.35f);
                EXPECT_TRUE(behind.has_value()) << "nothing behind the text at " << f;
                if (behind && behind->object) {
                    EXPECT_EQ(behind->object->name().find("glass"), std::string::npos)
                        << "printed on " << behind->object->name();
                }
                auto ahead = physics->raycast(at + facing * 0.05f, facing, 1.2f);
                EXPECT_FALSE(ahead.has_value())
                    << "faces " << (ahead && ahead->object ? ahead->object->name() : "") << " at " << f;
            }
            return false;
        },
        false);
    EXPECT_GE(signs, 8);
}

// Level start with several seeds: every item ends on one of its markers and the
// markers are gone.
class GameSceneSeeds : public GameScene, public ::testing::WithParamInterface<uint64_t> {
  protected:
    uint64_t seed() const override { return GetParam(); }
};

TEST_P(GameSceneSeeds, LevelStartPutsEachItemOnOneOfItsMarkers) {
    std::map<std::string, std::vector<Vec3>> spots;
    for (auto& [tag, item] : kPlacements)
        for (GameObject* m : scene().findAllWithTag(tag)) spots[tag].push_back(m->transform().position());
    engine_.runCreationHandlers();
    engine_.frame(1.0f / 60.0f);
    for (auto& [tag, item] : kPlacements) {
        SCOPED_TRACE(tag);
        EXPECT_TRUE(scene().findAllWithTag(tag).empty());
        Vec3 p = at(item);
        bool onOne = false;
        for (Vec3 s : spots[tag]) onOne = onOne || (p - s).length() < 0.01f;
        EXPECT_TRUE(onOne) << item << " is not on a marker of " << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameSceneSeeds, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace hh
