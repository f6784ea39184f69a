/*
 * Writes a string into whichever text component an object carries, trying Text3D first, so an
 * object with both keeps its Label unchanged.
 */
#include "game/ShownText.h"

#include "platform/core/GameObject.h"
#include "platform/scene/SceneComponents.h"
#include "platform/ui/Ui.h"

namespace hh::game {

bool setShownText(GameObject& object, const std::string& text) {
    if (auto* t = object.getComponent<Text3D>()) {
        t->text = text;
        return true;
    }
    if (auto* l = object.getComponent<Label>()) {
        l->text = text;
        return true;
    }
    return false;
}

}  // namespace hh::game
