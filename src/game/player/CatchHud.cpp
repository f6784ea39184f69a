// Puts the HUD out of sight while an antagonist holds the player: from the
// moment the catch camera takes the view until the recovery the player sees
// the room, the one who caught them and the blood, and no button. The HUD's
// pieces stay active (their scripts go on and can find them) and are only
// not drawn nor touched.
#include <array>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

namespace hh::game {

namespace {

// The antagonists' catch cameras, active only during a catch.
constexpr std::array<const char*, 3> kCatchCameras = {"CameraGrandMA", "CameraGrandPA", "CameraDogPA"};
// What the HUD shows under "Canvas" during play; the blood overlay and the
// panels are not among them.
constexpr std::array<std::string_view, 16> kHud = {
    "Fixed Joystick", "IcoSkull",  "IcoTip",         "IcoSetup",  "icoDownUp", "IcoDropDown",
    "IcoShoot",       "IcoBullet", "IcoBankaEnergy", "icoGhost",  "icoDevil",  "IcoChick",
    "IcoCamera",      "infobox",   "MissionTip",     "GetToolTip"};

}  // namespace

class CatchHud : public Behaviour {
  public:
    void update() override {
        Scene& scene = gameObject().scene();
        if (!looked_) {
            for (size_t i = 0; i < kCatchCameras.size(); ++i)
                if (GameObject* cam = scene.findAny(kCatchCameras[i])) cameras_[i] = cam->ref();
            looked_ = true;
        }
        bool caught = false;
        for (const ObjectRef& cam : cameras_)
            if (const GameObject* c = cam.get(); c && c->activeInHierarchy()) caught = true;
        if (!caught && !hidden_) return;
        for (Transform* child : transform().children()) {
            GameObject& g = child->gameObject();
            if (!isHud(g.name())) continue;
            if (auto* rect = g.getComponent<RectTransform>()) rect->shown = !caught;
        }
        hidden_ = caught;
    }

  private:
    static bool isHud(std::string_view name) {
        for (std::string_view h : kHud)
            if (name == h) return true;
        return false;
    }

    std::array<ObjectRef, kCatchCameras.size()> cameras_;
    bool looked_ = false;
    bool hidden_ = false;
};

HH_SCRIPT(CatchHud) {}

}  // namespace hh::game
