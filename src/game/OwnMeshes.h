// Showing or hiding what an object draws itself: the lamps of the keypad,
// the mended hole, and the trigger volumes, which are shaped in the scene
// with a mesh so they can be seen while a level is built and are invisible
// in play.
#pragma once

namespace hh {
class GameObject;
}

namespace hh::game {

// The meshes of the object itself (not of its children) on or off; the
// object and its colliders stay as they are.
void showMeshes(GameObject& object, bool on);

}  // namespace hh::game
