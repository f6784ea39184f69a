// Writing a text where the player sees it: the 3D text of a scene object
// (signs, the keypad code on the wall) or its UI label.
#pragma once

#include <string>

namespace hh {
class GameObject;
}

namespace hh::game {

// Sets the text of the object's Text3D, else of its Label. False when it has
// neither.
bool setShownText(GameObject& object, const std::string& text);

}  // namespace hh::game
