/*
 * Turns a model by its own yaw count and keeps one animator flag set at a time. AnimT2 remembers
 * the last state, so asking for it again does nothing.
 */
#include "game/flow/ChInfoModel.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh::game {

namespace {
constexpr float kTurnRate = 40;  // degrees per second
}

void ChInfoModel::onCreate() {
    GameObject& self = gameObject();
    // The camera is sought under the model first, then in the whole scene.
    Transform* cam = self.transform().find(camera_);
    GameObject* camera = cam ? &cam->gameObject() : self.scene().find(camera_);
    if (camera) camera->setActive(false);
    Yrot = self.transform().eulerAngles().y;
    SetAnimate(walk_);
    if (quietSteps_)
        if (auto* steps = self.getComponentInChildren<AudioSource>(true)) steps->setVolume(0);
}

void ChInfoModel::onEnable() {
    // The first activation comes before onCreate, which sets the walk itself.
    if (!created()) return;
    // Forgetting the last state gets the walk past the early return in SetAnimate(), so its flags
    // are written again.
    AnimT2 = "";
    SetAnimate(walk_);
}

void ChInfoModel::update() {
    Yrot += kTurnRate * deltaTime();
    Transform& t = gameObject().transform();
    Vec3 e = t.eulerAngles();
    // Only yaw is replaced; pitch and roll are kept.
    t.setRotation(Quat::euler({e.x, Yrot, e.z}));
}

void ChInfoModel::SetAnimate(std::string s) {
    if (s == AnimT2) return;
    AnimT2 = s;
    auto* animator = gameObject().getComponentInChildren<Animator>(true);
    if (!animator) return;
    for (const char* flag : flags_) animator->setBool(flag, false);
    animator->setBool(s, true);
}

}  // namespace hh::game
