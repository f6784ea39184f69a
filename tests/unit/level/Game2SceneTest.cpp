// The chapter-2 scene "game2" loaded with the real physics and navigation:
// the objects its scripts look up by name or tag are there, every place an
// antagonist walks to or an item may be scattered to lies on the navigation
// mesh and can be walked to from the spawn point, and the places only the
// player gets to (the pump room through the shaft, the ledge up the ladder)
// are closed to the antagonists' walking but connected in themselves.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/WorldSystems.h"
#include "assets/scenes/game2.names.h"
#include "game/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/UiSystem.h"

namespace hh {
namespace {

namespace fs = std::filesystem;
namespace n = level::game2;

// The five random placements of level start: marker tag, item moved onto one.
const std::vector<std::pair<std::string, std::string>> kPlacements = {
    {n::tags::GreenKey, n::gm_KeyGreen},
    {n::tags::RedKey, n::gm_KeyRed},
    {n::tags::SpawnScrewdriver, n::gm_screwdriver},
    {n::tags::Kusachki, n::gm_kusachki},
    {n::tags::SpawnWheel, n::gm_wheel1},
};

// Where the antagonists walk: the grandmother's landmarks, the grandfather's
// post, the dog's patrol points.
const std::vector<std::string> kLandmarks = {n::campfireStones, n::treeStump1, n::Stairs758,
                                             n::treeStump2,     n::PosGrandPA, n::DogPos0,
                                             n::DogPos1,        n::DogPos2,    n::DogPos3};

class Game2Scene : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hh-level2-XXXXXX").string();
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
        // Level start, the grandfather and the dog remove their markers on
        // creation, so the scene is looked at as loaded, before any handler runs.
        ASSERT_EQ(engine_.loadSceneNow("game2"), "");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(data_, ec);
    }
    virtual uint64_t seed() const { return 1; }

    Scene& scene() { return *engine_.scene(); }
    Vec3 at(const std::string& name) {
        GameObject* g = scene().findAny(name);
        EXPECT_NE(g, nullptr) << name;
        return g ? g->transform().position() : Vec3{};
    }
    NavWorld& world() { return *nav_->world(); }
    bool reaches(Vec3 from, Vec3 to) {
        NavPath p = world().findPath(from, to, {0.6f, 1.2f, 0.6f});
        return p.found && p.complete;
    }

    Engine engine_;
    NavSystem* nav_ = nullptr;
    fs::path data_;
    std::vector<std::string> problems_;
};

TEST_F(Game2Scene, LoadsAndBakesWithoutComplaint) {
    EXPECT_EQ(nav_->bakeError(), "");
    ASSERT_NE(nav_->world(), nullptr);
    EXPECT_TRUE(nav_->world()->hasMesh());
    engine_.runCreationHandlers();
    for (int i = 0; i < 30; ++i) engine_.frame(1.0f / 60.0f);
    EXPECT_EQ(engine_.scene()->name(), "game2");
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
    {n::FPSHand2, "", ""},
    {n::FPSimpulse, "", ""},
    {n::Canvas, "", ""},
    {n::IcoSetup, "IcoSetup", ""},
    {n::IcoTip, "IcoTip", ""},
    {n::IcoSkullText, "", ""},
    {n::icoDownUp, "IcoDown", ""},
    {n::Canvas_PanelBlock, "", ""},
    // the run's records and level start
    {n::Texts, "VariblesGlobalText", ""},
    {n::GameLoad, "GameLoad", ""},
    {n::textcode, "", ""},
    // the antagonists, their places and the zones that stage them
    {n::GrandMA, "HumanMa", "Bot"},
    {n::CameraGrandMA, "", ""},
    {n::GrandPA, "HumanPa", "Bot"},
    {n::CameraGrandPA, "", ""},
    {n::PosGrandPA, "", ""},
    {n::DogGrandPa, "DogGrandpa", "Bot"},
    {n::CameraDogPA, "", ""},
    {n::DogPos0, "", ""},
    {n::DogPos1, "", ""},
    {n::DogPos2, "", ""},
    {n::DogPos3, "", ""},
    {n::SpawnPoint, "", ""},
    {n::campfireStones, "", ""},
    {n::treeStump1, "", ""},
    {n::Stairs758, "", ""},
    {n::treeStump2, "", ""},
    {n::DogSwitch, "game2PaTrigger", ""},
    {n::AlarmZone, "game2PaTrigger2", ""},
    {n::BridgeFall, "game2MostDeathTtrigger", ""},
    {n::RiverFall, "game2MostDeathTtrigger", ""},
    {n::Shaft, "Ventilyaciya", ""},
    // the opening
    {n::PromoCamera, "PromoGame2", ""},
    {n::PromoSphere, "", ""},
    // ground models, the nails, the carcass
    {n::gm_KeyGreen, "KeyGreen", ""},
    {n::gm_KeyRed, "KeyRed", ""},
    {n::gm_screwdriver, "Screwdriver", ""},
    {n::gm_kusachki, "Kusachki", ""},
    {n::gm_wheel1, "wheel1", ""},
    {n::gm_KeyDark, "KeyDark", ""},
    {n::gm_molotok, "Molotok", ""},
    {n::gm_knife, "Knife", ""},
    {n::gm_meat, "meat", ""},
    {n::gm_map, "map", ""},
    {n::gm_canoe_paddle, "canoePaddle", ""},
    {n::gm_Pistol, "Pistol", ""},
    {n::Gvozdi, "Gvozi", ""},
    {n::Carcass, "meatbig", ""},
    // locks, obstacles and repairs
    {n::DoorShed, "Door", ""},
    {n::Shed_ShedSafe_SafeDoor, "DoorSafe", ""},
    {n::doorKeyDark, "Door", ""},
    {n::DoorBoathouse, "Door", ""},
    {n::DoorElectric, "DoorGame2", ""},
    {n::CodeDoorGreen, "", ""},
    {n::RedCabel, "RedCabel", ""},
    {n::ladderBroken, "ladderBroken", ""},
    {n::ladderLong811u82, "ladder", ""},
    {n::tp_ladder, "", ""},
    // hiding, the stun gun, the signs and the hints
    {n::CabinetShed, "", ""},
    {n::CabinetBoathouse, "", ""},
    {n::Workbench, "warbench", ""},
    {n::PartPistol1, "PartPistol", ""},
    {n::PartPistol2, "PartPistol", ""},
    {n::Battery1, "Battery", ""},
    {n::BankaEnergy1, "BankaEnergy", ""},
    {n::SignVillage, "Pictures", ""},
    {n::HelpShkaffZone, "HelpShkaff", ""},
    {n::HelpSafeZonaZone, "HelpSafeZona", ""},
    {n::HelpSafeZona2Zone, "HelpSafeZona2", ""},
    // the ways out
    {n::Canoe, "canoe", ""},
    {n::Rock_BridgeEnd_FinishMost, "Game2FinishMost", ""},
};

TEST_F(Game2Scene, HasEveryObjectItsScriptsLookUp) {
    for (const Named& n : kNamed) {
        SCOPED_TRACE(n.name);
        GameObject* g = scene().findAny(n.name);
        ASSERT_NE(g, nullptr) << "no object named " << n.name;
        if (*n.tag) {
            EXPECT_EQ(g->tag(), n.tag);
        }
        if (*n.script) {
            EXPECT_NE(g->getComponent(n.script), nullptr) << n.name << " lacks " << n.script;
        }
    }
    // The dark-key door is the dog's: what it reads is a lock that wants that key.
    Component* gate = scene().findAny(n::doorKeyDark)->getComponent("Door");
    ASSERT_NE(gate, nullptr);
    const TypeInfo& door = gate->type();
    EXPECT_EQ(door.field("Lock")->get(door.cast(gate)).get<bool>(), true);
    EXPECT_EQ(door.field("LockNameKey")->get(door.cast(gate)).get<std::string>(), "KeyDark");
}

TEST_F(Game2Scene, CabinetsHide) {
    int cabinets = 0;
    scene().visit(
        [&](GameObject& g) {
            if (g.getComponent("CameraHide")) ++cabinets;
            return false;
        },
        false);
    EXPECT_GE(cabinets, 2);
}

TEST_F(Game2Scene, EachPlacementHasMarkersInDifferentPlaces) {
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

// The doors (the dark-key gate among them) are no obstacles to the mesh: the
// antagonists open them by walking into them. Everything past the gate is
// reached once it is open.
TEST_F(Game2Scene, MarkersLandmarksAndPatrolPointsCanBeWalkedToFromTheSpawnPoint) {
    const Vec3 spawn = at(n::SpawnPoint);
    ASSERT_TRUE(world().isOnMesh(spawn));
    std::vector<std::pair<std::string, Vec3>> places;
    for (auto& [tag, item] : kPlacements)
        for (GameObject* m : scene().findAllWithTag(tag))
            places.push_back({m->name(), m->transform().position()});
    for (auto& name : kLandmarks) places.push_back({name, at(name)});
    for (auto& [name, p] : places) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(world().isOnMesh(p)) << name << " at " << p.x << " " << p.y << " " << p.z;
        EXPECT_TRUE(reaches(spawn, p)) << name << " cannot be reached from the spawn point";
    }
}

// Agents cannot crawl or climb: the pump room (the paddle, the cable) and the
// ledge (the door, the bridge) are closed to them, each walkable in itself,
// and the ledge leads over the bridge to its far end.
TEST_F(Game2Scene, ThePumpRoomAndTheLedgeAreTheirOwnAndTheBridgeLeadsAcross) {
    const Vec3 spawn = at(n::SpawnPoint);
    const Vec3 shaft = at(n::Shaft);
    const Vec3 room = shaft + Vec3{5.2f, -0.6f, 0}, mouth = shaft + Vec3{-5.4f, -0.6f, 0};
    const Vec3 top = at(n::tp_ladder) - Vec3{0, 0.95f, 0};
    const Vec3 finish = at(n::Rock_BridgeEnd_FinishMost);
    EXPECT_TRUE(reaches(spawn, mouth)) << "the shaft's open end";
    EXPECT_TRUE(reaches(spawn, at(n::ladderBroken))) << "the foot of the ladder";
    EXPECT_FALSE(reaches(spawn, room)) << "the pump room is open to walking";
    EXPECT_FALSE(reaches(spawn, top)) << "the ledge is open to walking";
    EXPECT_TRUE(reaches(room, at(n::gm_canoe_paddle) - Vec3{0, 0.15f, 0})) << "the paddle";
    EXPECT_TRUE(reaches(top, at(n::DoorElectric))) << "the electrified door";
    EXPECT_TRUE(reaches(top, finish)) << "the bridge's far end";
}

// The climbing view starts at a fixed point: the mended ladder stands right
// in front of it, and the top it leads to lies on the ledge.
TEST_F(Game2Scene, TheLadderStandsWhereTheClimbingViewStarts) {
    const Vec3 view{-89.54f, 2.2f, -90.31f};
    const Vec3 foot = at(n::ladderLong811u82);
    EXPECT_LT(std::hypot(foot.x - view.x, foot.z - view.z), 1.0f);
    EXPECT_TRUE(world().isOnMesh(at(n::tp_ladder) - Vec3{0, 0.95f, 0}));
    EXPECT_GT(at(n::tp_ladder).y, 3.0f) << "from the top the ladder must not start again";
}

// The dog eats whatever meat lies within 7 of it, and the meat waits inside
// the carcass: nowhere the dog stands at the start or on its patrol, nor by
// the grandfather it follows, may be that near.
TEST_F(Game2Scene, TheDogDoesNotSmellTheMeatFromWhereItWalks) {
    const Vec3 meat = at(n::gm_meat);
    for (const std::string& place :
         {std::string(n::DogGrandPa), std::string(n::PosGrandPA), std::string(n::DogPos0),
          std::string(n::DogPos1), std::string(n::DogPos2), std::string(n::DogPos3)}) {
        SCOPED_TRACE(place);
        EXPECT_GT((at(place) - meat).length(), 7.0f);
    }
    // The meat inside the carcass is tapped through it: the knife cuts first.
    EXPECT_LT((at(n::Carcass) - meat).length(), 0.2f);
}

// Level start with several seeds: every item ends on one of its markers and the
// markers are gone; the meat's place is remembered for the dog.
class Game2SceneSeeds : public Game2Scene, public ::testing::WithParamInterface<uint64_t> {
  protected:
    uint64_t seed() const override { return GetParam(); }
};

TEST_P(Game2SceneSeeds, LevelStartPutsEachItemOnOneOfItsMarkers) {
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

INSTANTIATE_TEST_SUITE_P(Seeds, Game2SceneSeeds, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace hh
