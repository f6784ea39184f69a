// Asking for the hint box, the one place the game speaks to the player.
//
// A caller stores a message (a text of the message table, in the language in
// force) and asks for the box "infobox" under "Canvas"; the box reads the
// stored message only at the moment it becomes visible.
#pragma once

#include <string>

namespace hh {
class GameObject;
class Scene;
}  // namespace hh

namespace hh::game {

// The usual request: creates the box the first time, shows a hidden box
// again with `message`; a box already visible keeps its text on screen
// (though the stored message changes).
void ShowHint(Scene& scene, const std::string& message);
// The weaker request: does nothing at all while any box is visible; otherwise
// stores `message` and creates a new box (a hidden one is not reused).
void ShowHintIfNone(Scene& scene, const std::string& message);

// ShowHint / ShowHintIfNone with a message of the table by key ("Text12").
void ShowHintText(Scene& scene, const char* key);
void ShowHintTextIfNone(Scene& scene, const char* key);

// How a script that keeps its message as data asks for the box.
enum class HintRequest {
    None,
    Show,    // ShowHint
    IfNone,  // ShowHintIfNone
};
void showHintText(Scene& scene, HintRequest request, const char* key);

// Instantiates the template at `resource` under "Canvas" with the name
// `name`; null when there is no canvas or no such template.
GameObject* addToCanvas(Scene& scene, const char* resource, const char* name);

// The game says one thing at a time, in one place: the hint box, the mission
// tip and the item-obtained tip share the space under the top of the screen,
// and the newest replaces what is there. The item-obtained tip says the
// least and gives way: it does not come up over a box or the mission tip.
//
// Takes the passing tips (the mission tip, the item-obtained tip) off the
// screen: a hint box is coming up.
void clearPassingTips(Scene& scene);
// Hides every visible hint box, keeping its stored message for the tip
// icon, and takes the item-obtained tip off: the mission tip is coming up.
void makeRoomForMissionTip(Scene& scene);
// Whether a hint box or the mission tip is on the screen.
bool boxOnScreen(Scene& scene);

}  // namespace hh::game
