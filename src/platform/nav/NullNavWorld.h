// Navigation for scenes without a mesh (menus, tiny test fixtures): every
// point counts as walkable and agents glide in a straight line to their
// destination at their top speed, with no acceleration and no avoidance.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/nav/NavWorld.h"

namespace hh {

// Stands in for a baked navigation mesh by answering queries straight from their arguments and
// keeping agents in a plain list. Setters look an agent up by id and change its stored state,
// which update() then moves frame by frame and agentState() copies out. An unknown id changes
// nothing and gives false, zero or an empty result.
class NullNavWorld final : public NavWorld {
  public:
    // Succeeds without reading the input, yet hasMesh() stays false afterwards. The inherited
    // rebake() comes through here too, so it also finishes at once.
    NavBakeResult bake(const NavBakeInput&) override {
        NavBakeResult r;
        r.ok = true;
        return r;
    }
    bool hasMesh() const override { return false; }

    std::optional<Vec3> nearestPoint(Vec3 p, Vec3) const override { return p; }
    bool isOnMesh(Vec3, float = 0.5f) const override { return true; }
    NavPath findPath(Vec3 from, Vec3 to, Vec3 = kNavQuerySnap) const override {
        return {.found = true, .complete = true, .length = distance(from, to), .points = {from, to}};
    }

    NavAddResult addAgent(const NavAgentParams& params) override {
        if (static_cast<int>(agents_.size()) >= kMaxAgents) return NavAddResult::failed("the crowd is full");
        Agent a;
        // Ids count up from 1 and are not handed out again after a removal, so a stale id finds no
        // agent.
        a.id = nextId_++;
        a.state.position = params.position;
        a.state.yawDegrees = params.yawDegrees;
        a.state.speed = std::max(params.speed, 0.0f);
        agents_.push_back(a);
        return NavAddResult::made(a.id);
    }
    bool removeAgent(NavAgentId id) override {
        auto it = std::find_if(agents_.begin(), agents_.end(), [id](const Agent& a) { return a.id == id; });
        if (it == agents_.end()) return false;
        agents_.erase(it);
        return true;
    }
    bool hasAgent(NavAgentId id) const override { return find(id) != nullptr; }
    int agentCount() const override { return static_cast<int>(agents_.size()); }

    bool setSpeed(NavAgentId id, float speed) override {
        Agent* a = find(id);
        if (!a) return false;
        a->state.speed = std::max(speed, 0.0f);
        return true;
    }
    bool setDestination(NavAgentId id, Vec3 destination) override {
        Agent* a = find(id);
        if (!a) return false;
        NavAgentState& s = a->state;
        // No search is needed, so the path is known at once and pathPending keeps its default of
        // false.
        s.hasDestination = s.hasPath = true;
        s.destination = destination;
        s.isStopped = false;
        return true;
    }
    bool setStopped(NavAgentId id, bool stopped) override {
        Agent* a = find(id);
        if (!a) return false;
        a->state.isStopped = stopped;
        // Cleared here as well as in update(), so a state read before the next frame already shows
        // the agent standing.
        if (stopped) a->state.velocity = {};
        return true;
    }
    bool resetPath(NavAgentId id) override {
        Agent* a = find(id);
        if (!a) return false;
        a->state.hasDestination = a->state.hasPath = false;
        a->state.velocity = {};
        return true;
    }
    bool warp(NavAgentId id, Vec3 position) override {
        Agent* a = find(id);
        if (!a) return false;
        a->state.position = position;
        a->state.velocity = {};
        return true;
    }

    std::optional<NavAgentState> agentState(NavAgentId id) const override {
        const Agent* a = find(id);
        if (!a) return std::nullopt;
        return a->state;
    }
    float remainingDistance(NavAgentId id) const override {
        const Agent* a = find(id);
        if (!a || !a->state.hasDestination) return 0;
        return distance(a->state.position, a->state.destination);
    }

    void update(float dt) override {
        // Written as a negation so that a NaN dt is turned away too.
        if (!(dt > 0)) return;
        for (Agent& a : agents_) {
            NavAgentState& s = a.state;
            if (!s.hasDestination || s.isStopped) {
                s.velocity = {};
                continue;
            }
            Vec3 toGo = s.destination - s.position;
            float left = toGo.length();
            float step = s.speed * dt;
            // The last step lands exactly on the destination instead of overshooting: at 3.5 m/s
            // and dt 0.1 the step is 0.35, so with 0.2 m left the agent arrives with a velocity of
            // 2 m/s. The destination stays set, and the next update finds nothing left and zeroes
            // the velocity.
            if (left <= step || left < 1e-6f) {
                s.velocity = left > 1e-6f ? toGo / dt : Vec3{};
                s.position = s.destination;
            } else {
                s.velocity = toGo * (s.speed / left);
                s.position += toGo * (step / left);
            }
            // Standing or purely vertical movement keeps the last facing.
            if (std::hypot(s.velocity.x, s.velocity.z) > 1e-3f) {
                float yaw = std::atan2(s.velocity.x, s.velocity.z) * kRadToDeg;
                // atan2 gives -180 to 180; a walk towards -x yields -90, stored as 270.
                s.yawDegrees = yaw < 0 ? yaw + 360.0f : yaw;
            }
        }
    }

  private:
    struct Agent {
        NavAgentId id = kNoNavAgent;
        NavAgentState state;
    };

    // The pointer goes into the vector, so adding or removing an agent can invalidate it.
    Agent* find(NavAgentId id) {
        for (Agent& a : agents_)
            if (a.id == id) return &a;
        return nullptr;
    }
    const Agent* find(NavAgentId id) const { return const_cast<NullNavWorld*>(this)->find(id); }

    std::vector<Agent> agents_;
    NavAgentId nextId_ = 1;
};

}  // namespace hh
