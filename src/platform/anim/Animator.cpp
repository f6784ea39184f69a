#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"

namespace hh {

namespace {
int indexOf(const std::vector<std::string>& names, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

void Animator::setBool(std::string_view name, bool value) {
    int i = indexOf(bools, name);
    if (i < 0) return;
    // Scene data may have replaced the list since the last call.
    values_.resize(bools.size(), 0);
    values_[i] = value ? 1 : 0;
}

bool Animator::getBool(std::string_view name) const {
    int i = indexOf(bools, name);
    return i >= 0 && static_cast<size_t>(i) < values_.size() && values_[i];
}

bool Animator::hasParameter(std::string_view name) const {
    return indexOf(bools, name) >= 0;
}

std::string Animator::trueBools() const {
    std::string out;
    for (size_t i = 0; i < bools.size() && i < values_.size(); ++i)
        if (values_[i]) out += (out.empty() ? "" : ",") + bools[i];
    return out;
}

void Animator::collect() {
    collected_ = true;
    posed_.clear();
    // Poses are found once: models are built whole from their templates.
    std::vector<Transform*> stack{&transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject().getComponent<Pose>())
            posed_.push_back({t->gameObject().ref(), t->localPosition(), t->localRotation()});
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

void Animator::update() {
    if (!collected_) collect();
    const float dt = deltaTime();
    clock_ += dt;
    for (const Posed& p : posed_)
        if (GameObject* g = p.object.get()) applyPoses(*g, p, dt);
}

void Animator::applyPoses(GameObject& g, const Posed& rest, float dt) {
    Vec3 offset = rest.restPosition;
    Quat turn = rest.restRotation;
    for (auto& c : g.components()) {
        auto* pose = dynamic_cast<Pose*>(c.get());
        if (!pose || !pose->enabled()) continue;
        const float target = getBool(pose->when) ? 1.0f : 0.0f;
        const float step = pose->blend > 0 ? dt / pose->blend : 1.0f;
        pose->weight_ = target > pose->weight_ ? std::min(target, pose->weight_ + step)
                                               : std::max(target, pose->weight_ - step);
        const float w = pose->weight_;
        if (w <= 0) continue;
        const float wave = std::sin((clock_ * pose->rate + pose->phase) * 2.0f * kPi);
        offset += pose->position * w + Vec3::up() * (std::abs(wave) * pose->bob * w);
        turn =
            turn * Quat::euler(pose->rotation * w) * Quat::angleAxis(wave * pose->swing * w, pose->swingAxis);
    }
    g.transform().setLocalPosition(offset);
    g.transform().setLocalRotation(turn);
}

HH_COMPONENT(Animator, "Animator") {
    t.field("bools", &Animator::bools);
    t.property<std::string>(
        "on", [](const Animator& a) { return a.trueBools(); }, [](Animator&, std::string) {});
}

HH_COMPONENT(Pose, "Pose") {
    t.field("when", &Pose::when);
    t.field("position", &Pose::position);
    t.field("rotation", &Pose::rotation);
    t.field("swingAxis", &Pose::swingAxis);
    t.field("swing", &Pose::swing);
    t.field("bob", &Pose::bob);
    t.field("rate", &Pose::rate);
    t.field("phase", &Pose::phase);
    t.field("blend", &Pose::blend);
}

}  // namespace hh
