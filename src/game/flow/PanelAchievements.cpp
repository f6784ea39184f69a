// The achievements panel of the main menu: four names, and a check mark
// beside each one earned.
#include <array>

#include "game/flow/Panels.h"
#include "game/state/GameRun.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

class PanelAchievements : public Behaviour {
  public:
    void onCreate() override {
        const VariblesGlobal& v = globals(engine());
        struct Line {
            const char* label;
            const char* message;
            const char* mark;
            int earned;
        };
        // The bridge is the second line and the boat the third, though their
        // messages are numbered the other way round.
        const std::array<Line, 4> lines{{
            {"TextAchive1", "Text58", "Acheck1", v.Achievement1},
            {"TextAchive2", "Text60", "Acheck2", v.Achievement2},
            {"TextAchive3", "Text59", "Acheck3", v.Achievement3},
            {"TextAchive4", "Text61", "Acheck4", v.Achievement4},
        }};
        Transform& root = gameObject().transform();
        for (const Line& l : lines) {
            showMessage(root, l.label, l.message);
            if (l.earned != 0) continue;
            if (GameObject* mark = child(root, l.mark)) gameObject().scene().destroy(*mark);
        }
    }
};

HH_SCRIPT(PanelAchievements) {}

}  // namespace hh::game
