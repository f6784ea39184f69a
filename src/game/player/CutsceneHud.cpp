// Puts the HUD out of sight while a scripted view has the screen: a
// chapter's opening, and a catch from the moment the antagonist's camera
// takes the view until the recovery (the player sees the room, the one who
// caught them and the blood, and no button). The HUD's pieces stay active
// (their scripts go on and can find them) and are only not drawn nor
// touched.
#include <array>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

namespace hh::game {

namespace {

// The antagonists' catch cameras, active only during a catch, and the
// openings' (chapter 1's goes with its walker, chapter 2's flight ends with
// its camera).
constexpr std::array<const char*, 5> kViews = {"CameraGrandMA", "CameraGrandPA", "CameraDogPA", "CameraPromo",
                                               "PromoCamera"};
// What the HUD shows under "Canvas" during play; the blood overlay and the
// panels are not among them.
constexpr std::array<std::string_view, 16> kHud = {
    "Fixed Joystick", "IcoSkull",  "IcoTip",         "IcoSetup",  "icoDownUp", "IcoDropDown",
    "IcoShoot",       "IcoBullet", "IcoBankaEnergy", "icoGhost",  "icoDevil",  "IcoChick",
    "IcoCamera",      "infobox",   "MissionTip",     "GetToolTip"};

}  // namespace

class CutsceneHud : public Behaviour {
  public:
    void update() override {
        Scene& scene = gameObject().scene();
        if (!looked_) {
            for (size_t i = 0; i < kViews.size(); ++i)
                if (GameObject* cam = scene.findAny(kViews[i])) cameras_[i] = cam->ref();
            looked_ = true;
        }
        bool scripted = false;
        for (const ObjectRef& cam : cameras_)
            if (const GameObject* c = cam.get(); c && c->activeInHierarchy()) scripted = true;
        if (!scripted && !hidden_) return;
        for (Transform* child : transform().children()) {
            GameObject& g = child->gameObject();
            if (!isHud(g.name())) continue;
            if (auto* rect = g.getComponent<RectTransform>()) rect->shown = !scripted;
        }
        hidden_ = scripted;
    }

  private:
    static bool isHud(std::string_view name) {
        for (std::string_view h : kHud)
            if (name == h) return true;
        return false;
    }

    std::array<ObjectRef, kViews.size()> cameras_;
    bool looked_ = false;
    bool hidden_ = false;
};

HH_SCRIPT(CutsceneHud) {}

}  // namespace hh::game
