/*
 * Ties a scene object to an agent in its scene's navigation world. While the agent has an id,
 * calls go to that world; before that, a destination or stop request waits in the wants fields
 * until NavSystem places the agent and applies them. NavSystem alone assigns and clears the id, as
 * activation joins the system and deactivation or removal leaves it.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWorld.h"

namespace hh {

namespace {
// Null means there is no id or no world for this object's scene, and each caller then falls back
// to its stored state or a neutral value.
NavWorld* placed(const NavAgent& a, int id) {
    if (id == kNoNavAgent) return nullptr;
    NavSystem* s = NavSystem::of(a.gameObject());
    return s && id != kNoNavAgent ? s->world() : nullptr;
}
}  // namespace

void NavAgent::onActivate() {
    if (NavSystem* s = NavSystem::of(gameObject())) s->join(*this);
}

void NavAgent::onDeactivate() {
    if (NavSystem* s = NavSystem::of(gameObject())) s->leave(*this);
}

// After onDeactivate this second leave changes nothing: the id is already cleared and the agent is
// off the list.
void NavAgent::onRemove() {
    if (NavSystem* s = NavSystem::of(gameObject())) s->leave(*this);
}

void NavAgent::setSpeed(float v) {
    // Stored in either case, because placing the agent reads it from here.
    speed_ = v;
    if (NavWorld* w = placed(*this, id_)) w->setSpeed(id_, v);
}

bool NavAgent::setDestination(Vec3 target) {
    if (NavWorld* w = placed(*this, id_)) return w->setDestination(id_, target);
    // Not on the mesh yet (the scene is still loading): walk once placed.
    wantsDestination_ = true;
    wantedDestination_ = target;
    // A new destination cancels a stop asked for earlier.
    wantsStop_ = false;
    // True here says only that the scene has a navigation world, not that the target can be
    // reached.
    return NavSystem::of(gameObject()) != nullptr;
}

Vec3 NavAgent::destination() const {
    if (NavWorld* w = placed(*this, id_))
        if (auto s = w->agentState(id_); s && s->hasDestination) return s->destination;
    return wantsDestination_ ? wantedDestination_ : transform().position();
}

bool NavAgent::hasPath() const {
    NavWorld* w = placed(*this, id_);
    auto s = w ? w->agentState(id_) : std::nullopt;
    return s && s->hasPath;
}

bool NavAgent::isStopped() const {
    NavWorld* w = placed(*this, id_);
    auto s = w ? w->agentState(id_) : std::nullopt;
    return s ? s->isStopped : wantsStop_;
}

void NavAgent::setStopped(bool stopped) {
    if (NavWorld* w = placed(*this, id_))
        w->setStopped(id_, stopped);
    else
        wantsStop_ = stopped;
}

void NavAgent::resetPath() {
    wantsDestination_ = false;
    if (NavWorld* w = placed(*this, id_)) w->resetPath(id_);
}

bool NavAgent::warp(Vec3 position) {
    NavWorld* w = placed(*this, id_);
    // Moving the object is enough here, since a later placement starts from the transform's
    // position.
    if (!w) {
        transform().setPosition(position);
        return false;
    }
    if (!w->warp(id_, position)) return false;
    // Reads the position back because the world may have snapped it to the mesh.
    if (auto s = w->agentState(id_)) transform().setPosition(s->position);
    return true;
}

float NavAgent::remainingDistance() const {
    NavWorld* w = placed(*this, id_);
    return w ? w->remainingDistance(id_) : 0.0f;
}

Vec3 NavAgent::velocity() const {
    NavWorld* w = placed(*this, id_);
    auto s = w ? w->agentState(id_) : std::nullopt;
    return s ? s->velocity : Vec3{};
}

HH_COMPONENT(NavAgent, "NavAgent") {
    // Goes through the setter so that a change reaches a placed agent. Acceleration, radius and
    // height are plain fields that NavSystem reads when it places the agent.
    t.property<float>(
        "speed", [](const NavAgent& a) { return a.speed(); }, [](NavAgent& a, float v) { a.setSpeed(v); });
    t.field("acceleration", &NavAgent::acceleration);
    t.field("radius", &NavAgent::radius);
    t.field("height", &NavAgent::height);
    t.field("angularSpeed", &NavAgent::angularSpeed);
    t.property<bool>(
        "isStopped", [](const NavAgent& a) { return a.isStopped(); },
        [](NavAgent& a, bool v) { a.setStopped(v); });
}

}  // namespace hh
