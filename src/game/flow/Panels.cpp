/*
 * Opens UI templates in a scene, takes loading panels down again and writes messages into labels.
 * Loading panels are opened and later collected under one shared name, so the failed-load hook can
 * clear them whichever screen asked for the load. Both showMessage forms differ only in how they
 * look up the label; the write and the error log are shared.
 */
#include "game/flow/Panels.h"

#include <memory>
#include <vector>

#include "game/ShownText.h"
#include "game/state/MessageTable.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

GameObject* openPanel(Scene& scene, std::string_view resource, std::string name) {
    GameObject* canvas = scene.find("Canvas");
    if (!canvas)
        scene.engine().log(LogLevel::Error,
                           "scene " + scene.name() + ": no Canvas for " + std::string(resource));
    GameObject* panel = scene.instantiate(resource, canvas ? &canvas->transform() : nullptr);
    // Later lookups go by this name: QuitQuestion, for one, searches for "PanelQuit" before it
    // opens another.
    if (panel) panel->setName(std::move(name));
    return panel;
}

GameObject* showLoadingPanel(Scene& scene) {
    return openPanel(scene, kLoadingPanel, kLoadingPanelName);
}

void hideLoadingPanels(Scene& scene) {
    // Gathered first and destroyed after the walk, so the scene's objects do not change while they
    // are being visited.
    std::vector<GameObject*> panels;
    scene.visit(
        [&](GameObject& g) {
            if (g.name() == kLoadingPanelName) panels.push_back(&g);
            return false;
        },
        false);
    for (GameObject* p : panels) scene.destroy(*p);
}

namespace {
class LoadingPanels : public EngineSystem {
  public:
    void sceneLoadFailed(Scene& current, const std::string&) override { hideLoadingPanels(current); }
};
}  // namespace

void installLoadingPanels(Engine& engine) {
    if (!engine.system<LoadingPanels>()) engine.addSystem(std::make_unique<LoadingPanels>());
}

GameObject* child(Transform& root, std::string_view name) {
    Transform* t = root.find(name);
    return t ? &t->gameObject() : nullptr;
}

namespace {
bool show(GameObject* target, Engine& engine, const std::string& where, std::string_view name,
          std::string_view key) {
    // A null target skips the write, so a missing object and one that shows no text end in the
    // same log line.
    if (target && setShownText(*target, text(engine, key))) return true;
    engine.log(LogLevel::Error, where + ": no label " + std::string(name) + " for " + std::string(key));
    return false;
}
}  // namespace

bool showMessage(Transform& root, std::string_view name, std::string_view key) {
    GameObject& g = root.gameObject();
    return show(child(root, name), g.engine(), g.path(), name, key);
}

bool showMessage(Scene& scene, std::string_view name, std::string_view key) {
    return show(scene.findAny(name), scene.engine(), "scene " + scene.name(), name, key);
}

}  // namespace hh::game
