// What the menus and panels share: opening a panel template under the
// scene's "Canvas", the loading panel, and copying a message into a label.
#pragma once

#include <string>
#include <string_view>

namespace hh {
class Engine;
class GameObject;
class Scene;
class Transform;
}  // namespace hh

namespace hh::game {

inline constexpr const char* kLoadingPanel = "UI/PanelLoad";
inline constexpr const char* kLoadingPanelName = "PanelLoad";

// Instantiates the template at `resource`, names it `name` and parents it to
// the scene object "Canvas" (at the root, logged, when there is none). Null
// when the template is missing or broken (logged by the engine).
GameObject* openPanel(Scene& scene, std::string_view resource, std::string name);
// The loading panel ("UI/PanelLoad" named "PanelLoad" under "Canvas"), shown
// before a scene load; it stays until the scene changes, or goes when the
// load fails (see installLoadingPanels).
GameObject* showLoadingPanel(Scene& scene);
// Removes every loading panel of the scene.
void hideLoadingPanels(Scene& scene);
// Once per engine: a scene load that fails takes the loading panels down, so
// the screen the load was asked from is usable again.
void installLoadingPanels(Engine& engine);

// Puts message `key` of the run's table, in the current language, into the
// label or 3D text of the object `name` below `root` (inactive ones too). An
// empty message gives an empty label. False, and logged as a template error,
// when there is no such object or it shows no text.
bool showMessage(Transform& root, std::string_view name, std::string_view key);
// The same for an object of the whole scene (found when active or not).
bool showMessage(Scene& scene, std::string_view name, std::string_view key);

// The object `name` below `root` (inactive ones too), or null.
GameObject* child(Transform& root, std::string_view name);

}  // namespace hh::game
