/*
 * Prepares a chapter when its scene opens, then times the dog's barks from update(). The level
 * fields are cleared first, because the meat's position and the keypad code are written into the
 * same global state afterwards. The scene name is stored before the steps that branch on it or log
 * it. The code and the item positions come from one random generator, so the order of these draws
 * is part of what a seed reproduces.
 */
#include "game/flow/GameLoad.h"

#include <string_view>

#include "game/ShownText.h"
#include "game/state/GameRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneComponents.h"

namespace hh::game {

namespace {

constexpr std::string_view kChapter2 = "game2";
constexpr const char* kBarkSound = "sound/soundDogVoice";
// Seconds since the cycle began; they must stay in rising order, since the reset at kBarkCycle
// also rearms the first bark.
constexpr float kFirstBark = 15, kSecondBark = 38, kBarkCycle = 50;

struct Placement {
    const char* markerTag;
    const char* item;
};
// In this order, so that a seed gives the same level every time.
constexpr Placement kPlacements[] = {
    {"GreenKey", "gm_KeyGreen"}, {"RedKey", "gm_KeyRed"},     {"SpawnScrewdriver", "gm_screwdriver"},
    {"Kusachki", "gm_kusachki"}, {"SpawnWheel", "gm_wheel1"},
};

struct ModeIcon {
    int mode;
    const char* resource;
    const char* name;
    float speedKick;  // 0 keeps the kick of an earlier level
};
// A mode without a row here, such as 1, gets no icon and leaves SpeedKick as it was.
constexpr ModeIcon kModeIcons[] = {
    {0, "UI/icoGhost", "icoGhost", 0},
    {2, "UI/icoDevil", "icoDevil", 750},
    {3, "UI/IcoChick", "IcoChick", 250},
};

}  // namespace

void GameLoad::onCreate() {
    clearLevelFields(globals(engine()));
    StateSoundDog = 0;
    TimeAll = 0;
    sceneName = gameObject().scene().name();
    prepareScene();
    drawCode();
    placeItems();
    showModeIcon();
}

void GameLoad::prepareScene() {
    Scene& scene = gameObject().scene();
    if (sceneName == kChapter2) {
        // The dog brings the meat back here after eating it.
        if (GameObject* meat = scene.find("gm_meat"))
            globals(engine()).game2_meatCoor = meat->transform().position();
        else
            engine().log(LogLevel::Error, "scene " + sceneName + ": no gm_meat for the dog to return");
    } else if (GameObject* block = scene.find("PanelBlock")) {
        // In chapter 2 the opening flight removes it itself.
        scene.destroy(*block);
    }
    // Restarts the player's camera, so that whatever follows its enabling
    // (the choice of view, the hand camera) starts from it afresh.
    if (GameObject* cam = scene.find("CameraFPS"))
        if (auto* c = cam->getComponent<Camera>()) {
            c->setEnabled(false);
            c->setEnabled(true);
        }
}

int GameLoad::RandomNumber(int min, int max) {
    return engine().random().range(min, max);
}

void GameLoad::drawCode() {
    VariblesGlobal& v = globals(engine());
    // The upper bound is excluded, so the code runs from 1001 to 9998 and has four digits without
    // padding.
    v.CODEnumberGenerate = std::to_string(RandomNumber(1001, 9999));
    GameObject* code = gameObject().scene().find("textcode");
    if (!code || !setShownText(*code, v.CODEnumberGenerate))
        engine().log(LogLevel::Error, "scene " + sceneName + ": no textcode to write the keypad code on");
}

void GameLoad::placeItems() {
    Scene& scene = gameObject().scene();
    for (const Placement& p : kPlacements) {
        std::vector<GameObject*> markers = scene.findAllWithTag(p.markerTag);
        // Refilled for each kind of item, so after the loop it holds the references of the last
        // kind only.
        respawns.clear();
        for (GameObject* m : markers) respawns.push_back(m->ref());
        // With no marker the item stays where the scene put it, SelectSpawn keeps its earlier
        // value and no random number is drawn.
        if (markers.empty()) {
            engine().log(LogLevel::Error,
                         "scene " + sceneName + ": no marker tagged " + p.markerTag + " for " + p.item);
            continue;
        }
        // Four markers give an index from 0 to 3. The draw comes before the item is looked up, so
        // a missing item does not shift the draws for those after it.
        SelectSpawn = engine().random().range(0, static_cast<int>(markers.size()));
        if (GameObject* item = scene.find(p.item))
            item->transform().setPosition(markers[SelectSpawn]->transform().position());
        else
            engine().log(LogLevel::Error, "scene " + sceneName + ": no " + p.item + " to place");
        // Destroyed only after the chosen marker's position has been copied to the item.
        for (GameObject* m : markers) scene.destroy(*m);
    }
}

void GameLoad::showModeIcon() {
    VariblesGlobal& v = globals(engine());
    for (const ModeIcon& icon : kModeIcons) {
        if (icon.mode != v.GameMode) continue;
        Scene& scene = gameObject().scene();
        GameObject* canvas = scene.find("Canvas");
        if (!canvas) engine().log(LogLevel::Error, "scene " + sceneName + ": no Canvas for the mode icon");
        if (GameObject* g = scene.instantiate(icon.resource, canvas ? &canvas->transform() : nullptr))
            g->setName(icon.name);
        // The ghost icon's 0 fails this test, so mode 0 keeps the current kick, while modes 2 and
        // 3 set 750 and 250.
        if (icon.speedKick > 0) v.SpeedKick = icon.speedKick;
    }
}

void GameLoad::update() {
    TimeAll += deltaTime();
    const bool chapter2 = sceneName == kChapter2;
    // StateSoundDog lets each bark play once per cycle, although the time test stays true on later
    // frames.
    if (TimeAll > kFirstBark && StateSoundDog == 0 && chapter2) {
        StateSoundDog = 1;
        bark();
    }
    // A separate test, not an else: one long frame from 14 s to 40 s plays both barks.
    if (TimeAll > kSecondBark && StateSoundDog == 1 && chapter2) {
        StateSoundDog = 2;
        bark();
    }
    // The time past 50 s is dropped, not carried over, so a cycle lasts up to a frame longer.
    // Other scenes run the same clock without barking.
    if (TimeAll > kBarkCycle) {
        StateSoundDog = 0;
        TimeAll = 0;
    }
}

void GameLoad::bark() {
    Scene& scene = gameObject().scene();
    // The sound is placed where the dog stands at that moment; without a dog the bark is skipped
    // but still counted as played.
    if (GameObject* dog = scene.find("DogGrandPa"))
        scene.instantiate(kBarkSound, dog->transform().position(), Quat::identity());
}

HH_SCRIPT(GameLoad) {
    t.field("respawns", &GameLoad::respawns);
    t.field("SelectSpawn", &GameLoad::SelectSpawn);
    t.field("sceneName", &GameLoad::sceneName);
    t.field("StateSoundDog", &GameLoad::StateSoundDog);
    t.field("TimeAll", &GameLoad::TimeAll);
}

}  // namespace hh::game
