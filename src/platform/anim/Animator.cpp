/*
 * Moves a tree of objects by blending poses, each switched by a named bool. Callers set the bools
 * by name, and values_ holds their states at the same indexes as bools. The first update walks the
 * tree and records each posed object's rest position and rotation along with its poses. Updates
 * then advance a clock, fade each enabled pose's weight and rebuild the transform from the rest
 * values, so offsets do not pile up from frame to frame.
 */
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
    // A name added since the last setBool may have no slot in values_ yet and reads as false.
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

// Takes the local transforms of this moment as the rest pose, so it has to run before applyPoses
// moves anything.
void Animator::collect() {
    collected_ = true;
    posed_.clear();
    std::vector<Transform*> stack{&transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        Posed p{t->gameObject().ref(), t->localPosition(), t->localRotation(), {}};
        for (auto& c : t->gameObject().components())
            if (auto* pose = dynamic_cast<Pose*>(c.get())) p.poses.push_back(pose);
        if (!p.poses.empty()) posed_.push_back(std::move(p));
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

void Animator::update() {
    if (!collected_) collect();
    const float dt = deltaTime();
    clock_ += dt;
    // The pose pointers are raw, and are reached only while the handle still finds their object.
    for (Posed& p : posed_)
        if (GameObject* g = p.object.get()) applyPoses(*g, p, dt);
}

// Whether the pose's bool is true. Scene data and scripts may change the
// names, so the place found last time is checked before it is trusted.
bool Animator::poseOn(Pose& pose) {
    const size_t i = static_cast<size_t>(pose.whenIndex_);
    if (pose.whenIndex_ < 0 || i >= bools.size() || bools[i] != pose.when) {
        pose.whenIndex_ = indexOf(bools, pose.when);
        if (pose.whenIndex_ < 0) return false;
    }
    const size_t at = static_cast<size_t>(pose.whenIndex_);
    return at < values_.size() && values_[at];
}

void Animator::applyPoses(GameObject& g, Posed& posed, float dt) {
    Vec3 offset = posed.restPosition;
    Quat turn = posed.restRotation;
    for (Pose* pose : posed.poses) {
        if (!pose->enabled()) continue;
        const float target = poseOn(*pose) ? 1.0f : 0.0f;
        if (pose->weight_ != target) {
            // blend is the time of a full fade: at 0.5 with a dt of 0.1 the weight moves by 0.2,
            // and zero or less switches at once.
            const float step = pose->blend > 0 ? dt / pose->blend : 1.0f;
            pose->weight_ = target > pose->weight_ ? std::min(target, pose->weight_ + step)
                                                   : std::max(target, pose->weight_ - step);
        }
        const float w = pose->weight_;
        if (w <= 0) continue;
        const float wave = std::sin((clock_ * pose->rate + pose->phase) * 2.0f * kPi);
        // Taking abs lifts the object twice per cycle: at a quarter and at three quarters the bob
        // is the same, while the swing turns opposite ways.
        offset += pose->position * w + Vec3::up() * (std::abs(wave) * pose->bob * w);
        turn =
            turn * Quat::euler(pose->rotation * w) * Quat::angleAxis(wave * pose->swing * w, pose->swingAxis);
    }
    // A pose that holds still (at rest most of the time) leaves the transform
    // alone, so nothing that watches transforms sees it move.
    Transform& t = g.transform();
    if (!(t.localPosition() == offset)) t.setLocalPosition(offset);
    if (!(t.localRotation() == turn.normalized())) t.setLocalRotation(turn);
}

HH_COMPONENT(Animator, "Animator") {
    t.field("bools", &Animator::bools);
    // The setter drops what it is given, so this property only reports which bools are true.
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
