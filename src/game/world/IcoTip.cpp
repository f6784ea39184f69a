// The tip icon on the canvas: shows the hint box again with the latest stored
// message, and brings up the mission tip 20 s after it appears.
#include "game/ShownText.h"
#include "game/state/MessageTable.h"
#include "game/world/Hints.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh::game {

namespace {
constexpr float kMissionTipDelay = 20.0f;
}  // namespace

class IcoTip : public Behaviour {
  public:
    void onCreate() override { invoke("MissionTip", kMissionTipDelay); }

    void ShowTip() {
        Scene& scene = gameObject().scene();
        GameObject* canvas = scene.find("Canvas");
        if (!canvas || !childNamed(canvas->transform(), "infobox")) return;
        if (Transform* parent = transform().parent())
            if (Transform* box = childNamed(*parent, "infobox")) box->gameObject().setActive(true);
    }

    void MissionTip() {
        Scene& scene = gameObject().scene();
        makeRoomForMissionTip(scene);
        if (!addToCanvas(scene, "UI/MissionTip", "MissionTip")) return;
        if (GameObject* label = scene.find("Canvas/MissionTip/infoboxText"))
            setShownText(*label, text(engine(), "MissionTipText"));
    }

  private:
    static Transform* childNamed(const Transform& parent, std::string_view name) {
        for (Transform* c : parent.children())
            if (c->gameObject().name() == name) return c;
        return nullptr;
    }
};

HH_SCRIPT(IcoTip) {
    t.op("ShowTip", &IcoTip::ShowTip);
    t.op("MissionTip", &IcoTip::MissionTip);
}

}  // namespace hh::game
