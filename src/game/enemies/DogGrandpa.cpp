/*
 * Runs an antagonist that trails GrandPA or patrols four stored points, and drops either to walk
 * to the meat. The shared Antagonist behaviour is tuned by kDog, and the overrides here supply the
 * steps that differ. GeneratePosition chooses the target, GoDefault walks there and turns arrival
 * into a kSearch stop, and lastStep starts a meal that eatStep times and ends. The flag
 * game2_PosGrandPA selects trailing or patrol, while the door's Lock field decides both the patrol
 * range and what follows a bite.
 */
#include "game/enemies/DogGrandpa.h"

#include <array>

#include "game/enemies/EnemyRegistration.h"
#include "game/state/GameRun.h"
#include "game/world/Hints.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"

namespace hh::game {

namespace {
constexpr float kRunSpeed = 9.0f;
constexpr float kLuredSpeed = 3.0f;
constexpr float kMeatSmell = 7.0f;
constexpr float kAtMeat = 2.0f;
// The walk to the meat counts as meal time: from 7 away to 2 away in a straight line at speed 3
// takes about 1.7 s of the 60.
constexpr float kMealSeconds = 60.0f;
constexpr float kHintRange = 10.0f;
constexpr std::array<const char*, 1> kBiteSounds{"sound/deadman"};

// Must have static storage, because describeAntagonist takes it as a reference template argument.
// The last two modes carry their own view angles, 240 and 140, beside the base 210.
constexpr AntagonistKind kDog{
    // Its scene data goes by the grandmother's names.
    .names = {"CameraGrandMA", "CameraGrandMApos", "CameraGrandMArot", "HumanMaPos"},
    .catchCamera = "CameraDogPA",
    .record = [](EnemyRecords& r) -> AntagonistRecord& { return r.dogGrandpa; },
    .seen = &VariblesGlobal::DogSee,
    .animations = {.all = kDogBools,
                   .walking = {"isWalking", "isWalking2"},
                   .walk = "isWalking",
                   .search = "isIdle",  // the stop
                   .idle = "isIdle",
                   .attack = "isAttacking",
                   .afterKick = "isIdle"},
    .startSpeed = 3.6f,
    .angleSee = 210.0f,
    .modes = {{{}, {}, {.angleSee = 240.0f}, {.angleSee = 140.0f}}},
    .anyDirection = 12.0f,
    .loseSight = 4.0f,
    .sightingSpeed = kRunSpeed,
    .catchCry = "sound/soundDogAttack",
    .arrived = 2.5f,
    .searchSeconds = 5.0f,  // the stop at a patrol point
    .stunSeconds = 5.0f,
    .attackSeconds = 1.5f,
    .bloodFromStart = true,
    .kickForce = 40.0f,
    .kickSounds = kBiteSounds,
};
}  // namespace

DogGrandpa::DogGrandpa() : Antagonist(kDog) {}

// Searches the door's components by reflection and returns the first Bool field called Lock. No
// door and no such field both give an empty result, which callers must keep apart from false,
// meaning unlocked.
std::optional<bool> DogGrandpa::doorLocked() const {
    GameObject* door = doorKeyDark.get();
    if (!door) return std::nullopt;
    // The door is whatever door script the scene put there; its Lock field
    // is what counts.
    for (auto& c : door->components())
        if (const FieldInfo* f = c->type().field("Lock"); f && f->kind == FieldKind::Bool)
            return f->get(c->type().cast(c.get())).get<bool>();
    return std::nullopt;
}

void DogGrandpa::setUp() {
    Scene& scene = gameObject().scene();
    TimerEat = 0;
    std::array<Vec3*, 4> points{&DogPos0, &DogPos1, &DogPos2, &DogPos3};
    std::array<GameObject*, 4> markers{};
    for (int i = 0; i < 4; ++i) {
        markers[i] = scene.find("DogPos" + std::to_string(i));
        // A missing marker leaves its point as it was.
        if (markers[i]) *points[i] = markers[i]->transform().position();
    }
    if (GameObject* d = scene.find("doorKeyDark")) doorKeyDark = d->ref();
    if (GameObject* g = scene.find("GrandPA")) GrandPA = g->ref();
    if (GameObject* g = GrandPA.get()) positionGo() = g->transform().position();
    homePos = position();
    // The positions are copied by now, so the markers can go.
    for (GameObject* m : markers)
        if (m) scene.destroy(*m);
    if (GameObject* m = scene.find("gm_meat")) gm_meat = m->ref();
}

void DogGrandpa::GoDefault() {
    if (atTarget()) {
        State = kSearch;
        if (state().game2_PosGrandPA == 0) {
            // Following the grandfather it stops for one frame only.
            TimerSearch = 0;
        } else {
            TimerSearch = kind_.searchSeconds;
            // This speed carries into the next leg unless another step changes it, so the patrol
            // does not stay at the starting 3.6.
            setSpeed(kRunSpeed);
        }
    } else {
        walkTo(positionGo());
    }
}

void DogGrandpa::GeneratePosition() {
    SetAnimate("isWalking");
    VariblesGlobal& v = state();
    if (v.game2_PosGrandPA == 0) {
        if (GameObject* g = GrandPA.get()) positionGo() = g->transform().position();
        return;
    }
    std::optional<bool> locked = doorLocked();
    // With no Lock to read, the old target stands.
    if (!locked) return;
    const std::array<Vec3, 4> points{DogPos0, DogPos1, DogPos2, DogPos3};
    // Locked, the pick covers DogPos0 and DogPos1; unlocked, all four.
    positionGo() = points[randomBelow(*locked ? 2 : 4)];
    // These choices come after the random pick and ignore the lock, so Wood leads to DogPos3 even
    // while the door is locked.
    if (v.SelectObject == "canoePaddle")
        positionGo() = DogPos2;
    else if (v.SelectObject == "Wood")
        positionGo() = DogPos3;
}

// After the bite it stops; behind the open dark-key door the player wakes at
// the spawn point, before it the chapter starts again.
void DogGrandpa::afterKickStep() {
    TimerAttackOfftime -= deltaTime();
    if (TimerAttackOfftime > 0) return;
    restoreAfterCatch();
    // Set before the door is asked, so a scene without a Lock field still gets out of kAfterKick.
    State = kSearch;
    std::optional<bool> locked = doorLocked();
    if (!locked) return;
    if (!*locked) {
        respawnPlayer();
        TeleporteT(homePos);
        return;
    }
    Scene& scene = gameObject().scene();
    GameObject* canvas = scene.find("Canvas");
    if (GameObject* panel = scene.instantiate("UI/PanelLoad", canvas ? &canvas->transform() : nullptr))
        panel->setName("PanelLoad");
    engine().loadScene("game2");
}

// While time remains it heads for the meat's current position, so meat that moves is followed.
// When time runs out it puts the meat at game2_meatCoor and returns to kWalk at running speed.
void DogGrandpa::eatStep() {
    GameObject* meat = gm_meat.get();
    TimerEat -= deltaTime();
    if (TimerEat > 0) {
        if (!meat) return;
        const Vec3 at = meat->transform().position();
        walkTo(at);
        if (distance(position(), at) <= kAtMeat) SetAnimate("isEat");
        return;
    }
    setSpeed(kRunSpeed);
    if (meat) meat->transform().setPosition(state().game2_meatCoor);
    State = kWalk;
}

void DogGrandpa::lastStep() {
    GameObject* meat = gm_meat.get();
    if (!meat) return;
    if (distance(meat->transform().position(), position()) > kMeatSmell) {
        // A zero timer sends the next eatStep straight to its ending branch, so meat taken out of
        // range cuts the meal short.
        TimerEat = 0;
        return;
    }
    // Listing kEating keeps a running meal from being set back to 60 s on the next frame, and the
    // hint from being shown again during it.
    if (State == kAttack || State == kAfterKick || State == kEating) return;
    setSpeed(kLuredSpeed);
    State = kEating;
    TimerEat = kMealSeconds;
    if (distanceToPlayer() <= kHintRange) ShowHintText(gameObject().scene(), "Text51");
}

HH_SCRIPT(DogGrandpa) {
    t.field("GrandPA", &DogGrandpa::GrandPA);
    t.field("gm_meat", &DogGrandpa::gm_meat);
    t.field("doorKeyDark", &DogGrandpa::doorKeyDark);
    t.field("DogPos1", &DogGrandpa::DogPos1);
    t.field("DogPos2", &DogGrandpa::DogPos2);
    t.field("DogPos3", &DogGrandpa::DogPos3);
    t.field("DogPos0", &DogGrandpa::DogPos0);
    describeAntagonist<kDog>(t);
    t.field("TimerEat", &DogGrandpa::TimerEat);
    t.op("GeneratePosition", &DogGrandpa::GeneratePosition);
}

}  // namespace hh::game
