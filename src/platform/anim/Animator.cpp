#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"

namespace hh {

int Animator::index(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i] == name) return static_cast<int>(i);
    return -1;
}

bool Animator::hasParameter(std::string_view name) const {
    return index(name) >= 0;
}

void Animator::setBool(std::string_view name, bool value) {
    int i = index(name);
    if (i < 0) return;
    // Parameters can be declared after values were set (scene data, tests).
    if (values_.size() < parameters.size()) values_.resize(parameters.size(), 0);
    values_[i] = value ? 1 : 0;
}

bool Animator::getBool(std::string_view name) const {
    int i = index(name);
    return i >= 0 && static_cast<size_t>(i) < values_.size() && values_[i];
}

std::string Animator::trueParameters() const {
    std::string out;
    for (size_t i = 0; i < parameters.size() && i < values_.size(); ++i)
        if (values_[i]) out += (out.empty() ? "" : ",") + parameters[i];
    return out;
}

int Animator::posed() const {
    if (poses.size() != parameters.size() * 6) return -1;
    for (size_t i = 0; i < parameters.size() && i < values_.size(); ++i)
        if (values_[i]) return static_cast<int>(i);
    return -1;
}

void Animator::onCreate() {
    if (!poses.empty() && poses.size() != parameters.size() * 6)
        engine().log(LogLevel::Error, gameObject().path() +
                                          ": Animator.poses needs six numbers per parameter (" +
                                          std::to_string(parameters.size() * 6) + "), found " +
                                          std::to_string(poses.size()) + "; the poses are ignored");
}

void Animator::update() {
    int p = posed();
    if (p < 0) return;
    const float* v = &poses[static_cast<size_t>(p) * 6];
    Vec3 position{v[0], v[1], v[2]};
    Quat rotation = Quat::euler({v[3], v[4], v[5]});
    Transform& t = transform();
    float k = snap_ || blendTime <= 0 ? 1.0f : std::min(1.0f, deltaTime() / blendTime);
    snap_ = false;
    if (k >= 1) {
        t.setLocalPosition(position);
        t.setLocalRotation(rotation);
        return;
    }
    // Eases a fixed fraction of the way each frame: close enough to a curve.
    Quat from = t.localRotation();
    float d = from.x * rotation.x + from.y * rotation.y + from.z * rotation.z + from.w * rotation.w;
    if (d < 0) rotation = {-rotation.x, -rotation.y, -rotation.z, -rotation.w};
    t.setLocalPosition(lerp(t.localPosition(), position, k));
    t.setLocalRotation(Quat{lerpf(from.x, rotation.x, k), lerpf(from.y, rotation.y, k),
                            lerpf(from.z, rotation.z, k), lerpf(from.w, rotation.w, k)});
}

HH_COMPONENT(Animator, "Animator") {
    t.field("parameters", &Animator::parameters);
    t.field("poses", &Animator::poses);
    t.field("blendTime", &Animator::blendTime);
    t.property<std::string>(
        "trueParameters", [](const Animator& a) { return a.trueParameters(); },
        [](Animator&, std::string) {});
}

}  // namespace hh
