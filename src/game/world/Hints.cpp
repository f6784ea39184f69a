/*
 * Puts messages on screen as children of the object named "Canvas", found again by their names.
 * The message travels through infoboxText in the game globals: ShowHint() and ShowHintIfNone()
 * store it there before activating or creating a box, and the Text variants first look it up by
 * key. clearPassingTips() and makeRoomForMissionTip() empty the shared space for what comes next;
 * without a canvas those two do nothing.
 */
#include "game/world/Hints.h"

#include "game/state/GameRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

namespace {

constexpr const char* kBoxTemplate = "UI/infobox";
constexpr const char* kBoxName = "infobox";
constexpr std::string_view kMissionTipName = "MissionTip";
constexpr std::string_view kItemTipName = "GetToolTip";

// Looks at direct children only and passes over a destroyed one, so ShowHint() creates a fresh box
// instead of reactivating one on its way out.
GameObject* childNamed(GameObject& parent, std::string_view name) {
    for (Transform* c : parent.transform().children())
        if (c->gameObject().name() == name && !c->gameObject().destroyed()) return &c->gameObject();
    return nullptr;
}

void createBox(Scene& scene, const std::string& message) {
    // Stored before the box is created, because the box reads it on becoming visible.
    globals(scene.engine()).infoboxText = message;
    addToCanvas(scene, kBoxTemplate, kBoxName);
}

}  // namespace

GameObject* addToCanvas(Scene& scene, const char* resource, const char* name) {
    GameObject* canvas = scene.find("Canvas");
    if (!canvas) return nullptr;
    GameObject* g = scene.instantiate(resource, &canvas->transform());
    // Later lookups go by this name; a box left without it would be missed by childNamed() and
    // boxOnScreen().
    if (g) g->setName(name);
    return g;
}

void clearPassingTips(Scene& scene) {
    GameObject* canvas = scene.find("Canvas");
    if (!canvas) return;
    for (Transform* c : canvas->transform().children()) {
        GameObject& g = c->gameObject();
        if (g.name() == kMissionTipName || g.name() == kItemTipName) scene.destroy(g);
    }
}

void makeRoomForMissionTip(Scene& scene) {
    GameObject* canvas = scene.find("Canvas");
    if (!canvas) return;
    for (Transform* c : canvas->transform().children()) {
        GameObject& g = c->gameObject();
        if (g.name() == kBoxName && g.activeSelf()) g.setActive(false);
        if (g.name() == kItemTipName) scene.destroy(g);
    }
}

bool boxOnScreen(Scene& scene) {
    GameObject* canvas = scene.find("Canvas");
    if (!canvas) return false;
    for (Transform* c : canvas->transform().children()) {
        const GameObject& g = c->gameObject();
        // A hidden box does not count, so one put away by makeRoomForMissionTip() does not make
        // this true.
        if ((g.name() == kBoxName || g.name() == kMissionTipName) && g.activeSelf() && !g.destroyed())
            return true;
    }
    return false;
}

void ShowHint(Scene& scene, const std::string& message) {
    GameObject* canvas = scene.find("Canvas");
    // childNamed() ignores whether a box is active, so a hidden one is found and reused rather
    // than duplicated.
    GameObject* box = canvas ? childNamed(*canvas, kBoxName) : nullptr;
    if (!box) {
        createBox(scene, message);
        return;
    }
    globals(scene.engine()).infoboxText = message;
    box->setActive(true);
}

void ShowHintIfNone(Scene& scene, const std::string& message) {
    if (scene.find(kBoxName)) return;
    createBox(scene, message);
}

void ShowHintText(Scene& scene, const char* key) {
    ShowHint(scene, text(scene.engine(), key));
}

void ShowHintTextIfNone(Scene& scene, const char* key) {
    ShowHintIfNone(scene, text(scene.engine(), key));
}

void showHintText(Scene& scene, HintRequest request, const char* key) {
    switch (request) {
        case HintRequest::Show:
            ShowHintText(scene, key);
            break;
        case HintRequest::IfNone:
            ShowHintTextIfNone(scene, key);
            break;
        case HintRequest::None:
            break;
    }
}

}  // namespace hh::game
