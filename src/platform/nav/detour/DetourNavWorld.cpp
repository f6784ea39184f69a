#include "platform/nav/detour/DetourNavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/nav/detour/MeshBake.h"

namespace hh {
namespace {

constexpr int kQueryNodes = 2048;
// Updates from a change of the level to its new mesh: half a second at 60
// frames a second, the bake's time several times over on a slow phone core.
constexpr int kRebakeUpdates = 30;
constexpr int kMaxPathPolys = 2048;
// Below this speed (m/s), or this share of its top speed, an agent keeps the
// facing it had: the last centimetres of an arrival wander off the heading.
constexpr float kFacingSpeed = 0.05f;
constexpr float kFacingShareOfTopSpeed = 0.1f;
// A destination that moves less than this (m) from the current one slides the
// end of the existing path instead of asking for a new search, so a chase that
// sets the destination every frame does not restart its search every frame.
// Slides add up; past the same distance a fresh search straightens the path.
constexpr float kSlideRange = 3.0f;
// A destination counts as unchanged within this distance (m).
constexpr float kSameTarget = 1e-3f;
// Answers kept for the queries asked again, at most this many of each kind.
constexpr size_t kKeptAnswers = 16384;
// A warp this close to where the agent stands (m) lands on its own spot.
constexpr float kSamePlace = 1e-4f;

constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                       DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                                       DT_CROWD_SEPARATION;

// Destinations are searched for in growing boxes, and finally over the whole
// mesh, so that any destination leads somewhere.
constexpr Vec3 kDestinationSnaps[] = {{1, 2, 1}, {4, 4, 4}, {16, 16, 16}};

struct P3 {
    float v[3];
    explicit P3(Vec3 p) : v{p.x, p.y, p.z} {}
};
Vec3 vec(const float* f) {
    return {f[0], f[1], f[2]};
}
void put(float* f, Vec3 p) {
    f[0] = p.x, f[1] = p.y, f[2] = p.z;
}

// A query's points as their exact bits: the same bits, the same answer from
// the same mesh.
struct QueryKey {
    float v[9];
    bool operator==(const QueryKey& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
};
struct QueryKeyHash {
    size_t operator()(const QueryKey& k) const {
        uint64_t h = 1469598103934665603ull;
        unsigned char bytes[sizeof k.v];
        std::memcpy(bytes, k.v, sizeof bytes);
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

struct MeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string number(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", f);
    return buf;
}

std::string describe(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
    return buf;
}

class DetourNavWorld final : public NavWorld {
  public:
    DetourNavWorld() { filter_.setIncludeFlags(detail::kNavWalkFlag); }

    ~DetourNavWorld() override {
        if (job_) job_->worker.join();
    }

    NavBakeResult bake(const NavBakeInput& input) override {
        auto start = std::chrono::steady_clock::now();
        NavBakeResult result;
        detail::NavMeshData data;
        result.error = detail::bakeNavMeshData(input, data);
        if (!result.error.empty()) return result;
        result.error = install(data);
        if (!result.error.empty()) return result;
        stamp_ = detail::bakeStamp(input);
        result.ok = true;
        result.polygons = data.polygons();
        result.milliseconds =
            std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
        return result;
    }

    NavBakeResult rebake(const NavBakeInput& input) override {
        if (!mesh_ && !job_) return bake(input);
        NavBakeResult result;
        result.error = detail::checkBakeInput(input);
        if (!result.error.empty()) return result;
        result.ok = true;
        if (job_)
            next_ = std::make_unique<NavBakeInput>(input);  // after the one under way
        else
            startJob(input);
        return result;
    }

    // Bytes: "HHNAVMSH", the input's stamp, the size and the checksum of the
    // mesh data, then the data (as Detour made it, in this machine's order:
    // the file is a cache on the machine that wrote it, never shipped).
    std::string bakedBytes() const override {
        if (!mesh_ || job_) return {};
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_.get())->getTile(0);
        if (!tile || !tile->data || tile->dataSize <= 0) return {};
        std::string out(kMagic, sizeof kMagic);
        const uint64_t size = static_cast<uint64_t>(tile->dataSize);
        const uint64_t sum = detail::hashBytes(tile->data, static_cast<size_t>(size));
        for (uint64_t v : {stamp_, size, sum}) out.append(reinterpret_cast<const char*>(&v), sizeof v);
        out.append(reinterpret_cast<const char*>(tile->data), static_cast<size_t>(size));
        return out;
    }

    bool loadBaked(const NavBakeInput& input, const std::string& bytes) override {
        constexpr size_t kHead = sizeof kMagic + 3 * sizeof(uint64_t);
        if (job_ || bytes.size() < kHead || bytes.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0)
            return false;
        uint64_t stamp = 0, size = 0, sum = 0;
        std::memcpy(&stamp, bytes.data() + sizeof kMagic, sizeof stamp);
        std::memcpy(&size, bytes.data() + sizeof kMagic + 8, sizeof size);
        std::memcpy(&sum, bytes.data() + sizeof kMagic + 16, sizeof sum);
        if (size != bytes.size() - kHead || size > (1u << 30) || stamp != detail::bakeStamp(input))
            return false;
        const char* payload = bytes.data() + kHead;
        if (detail::hashBytes(payload, static_cast<size_t>(size)) != sum) return false;
        if (!detail::checkBakeInput(input).empty()) return false;
        detail::NavMeshData data;
        if (!data.adopt(payload, static_cast<int>(size))) return false;
        if (!install(data).empty()) return false;
        stamp_ = stamp;
        return true;
    }

    bool rebakePending() const override { return job_ != nullptr; }
    std::string takeRebakeError() override { return std::exchange(rebakeError_, {}); }

    bool hasMesh() const override { return mesh_ != nullptr; }

    std::optional<Vec3> nearestPoint(Vec3 p, Vec3 halfExtents) const override {
        auto s = snap(p, halfExtents);
        if (!s) return std::nullopt;
        return s->point;
    }

    bool isOnMesh(Vec3 p, float verticalTolerance) const override {
        if (!(verticalTolerance >= 0)) return false;
        // Not Detour's "over the polygon" flag: points on a polygon's rim,
        // where snapping and walking often leave an agent, count as on it.
        constexpr float kRim = 0.01f;
        auto s = snap(p, {kRim, verticalTolerance, kRim});
        return s && std::hypot(s->point.x - p.x, s->point.z - p.z) <= kRim &&
               std::abs(s->point.y - p.y) <= verticalTolerance;
    }

    // A walker that weighs its ways asks for the same ones frame after frame
    // (a search from where it stands to the same spots round it): each
    // answer is kept until the mesh changes.
    NavPath findPath(Vec3 from, Vec3 to, Vec3 halfExtents) const override {
        const QueryKey key{
            {from.x, from.y, from.z, to.x, to.y, to.z, halfExtents.x, halfExtents.y, halfExtents.z}};
        if (auto kept = paths_.find(key); kept != paths_.end()) return kept->second;
        NavPath path;
        auto a = snap(from, halfExtents), b = snap(to, halfExtents);
        if (a && b) path = pathBetween(a->ref, a->point, b->ref, b->point);
        if (paths_.size() >= kKeptAnswers) paths_.clear();
        paths_.emplace(key, path);
        return path;
    }

    NavAddResult addAgent(const NavAgentParams& p) override {
        if (!crowd_) return NavAddResult::failed("cannot add an agent: no navigation mesh has been baked");
        if (static_cast<int>(agents_.size()) >= capacity_ && capacity_ < kMaxAgents) {
            // Detour's crowd has a fixed size: a larger one takes the agents over.
            auto bigger = makeCrowd(mesh_.get(), std::min(capacity_ * 2, kMaxAgents));
            if (bigger) {
                capacity_ = std::min(capacity_ * 2, kMaxAgents);
                moveAgentsInto(std::move(bigger), agentPositions());
            }
        }
        if (static_cast<int>(agents_.size()) >= capacity_)
            return NavAddResult::failed("cannot add an agent: the crowd is full (" +
                                        std::to_string(capacity_) + " agents)");
        if (!(p.radius > 0 && p.radius <= kNavMaxAgentRadius))
            return NavAddResult::failed("cannot add an agent: radius " + number(p.radius) +
                                        " is outside (0, " + number(kNavMaxAgentRadius) + "]");
        if (!(p.height > 0) || !(p.speed >= 0) || !(p.acceleration > 0) || !std::isfinite(p.speed) ||
            !std::isfinite(p.acceleration) || !std::isfinite(p.height))
            return NavAddResult::failed(
                "cannot add an agent: height and acceleration must be positive, speed 0 or more");
        if (!finite(p.position))
            return NavAddResult::failed("cannot add an agent at " + describe(p.position));
        auto at = snap(p.position, kNavAgentSnap);
        if (!at)
            return NavAddResult::failed("cannot add an agent: no walkable mesh within " +
                                        describe(kNavAgentSnap) + " of " + describe(p.position));
        Agent a;
        a.id = nextId_;
        a.radius = p.radius;
        a.height = p.height;
        a.speed = p.speed;
        a.acceleration = p.acceleration;
        a.yaw = std::isfinite(p.yawDegrees) ? wrapDegrees(p.yawDegrees) : 0;
        if (!place(a, at->point)) return NavAddResult::failed("cannot add an agent: Detour refused it");
        ++nextId_;
        agents_.push_back(a);
        return NavAddResult::made(a.id);
    }

    bool removeAgent(NavAgentId id) override {
        auto it = std::find_if(agents_.begin(), agents_.end(), [id](const Agent& a) { return a.id == id; });
        if (it == agents_.end()) return false;
        crowd_->removeAgent(it->idx);
        agents_.erase(it);
        return true;
    }

    bool hasAgent(NavAgentId id) const override { return find(id) != nullptr; }
    int agentCount() const override { return static_cast<int>(agents_.size()); }

    bool setSpeed(NavAgentId id, float speed) override {
        Agent* a = find(id);
        if (!a || !std::isfinite(speed)) return false;
        a->speed = std::max(speed, 0.0f);
        dtCrowdAgentParams params = crowdParams(*a);
        crowd_->updateAgentParameters(a->idx, &params);
        return true;
    }

    bool setDestination(NavAgentId id, Vec3 destination) override {
        Agent* a = find(id);
        if (!a || !finite(destination)) return false;
        auto target = snapAnywhere(destination);
        if (!target) return false;
        if (a->hasTarget && !a->stopped && a->submitted && distance(a->target, target->point) < kSameTarget)
            return true;
        a->hasTarget = true;
        a->target = target->point;
        a->targetRef = target->ref;
        a->submitted = false;
        a->stopped = false;
        submit(*a);
        return true;
    }

    bool setStopped(NavAgentId id, bool stopped) override {
        Agent* a = find(id);
        if (!a) return false;
        if (stopped == a->stopped) return true;
        a->stopped = stopped;
        a->submitted = false;
        if (stopped) {
            // resetMoveTarget alone lets the agent coast to a stand.
            crowd_->resetMoveTarget(a->idx);
            hold(*a);
        } else if (a->hasTarget) {
            submit(*a);
        }
        return true;
    }

    bool resetPath(NavAgentId id) override {
        Agent* a = find(id);
        if (!a) return false;
        a->hasTarget = false;
        a->submitted = false;
        a->partial = false;
        crowd_->resetMoveTarget(a->idx);
        return true;
    }

    bool warp(NavAgentId id, Vec3 position) override {
        Agent* a = find(id);
        if (!a || !finite(position)) return false;
        auto at = snap(position, kNavAgentSnap);
        if (!at) return false;
        // Writing the position directly would be pulled back by the path
        // corridor; a fresh agent starts clean at the new place.
        dtCrowdAgent* ag = crowd_->getEditableAgent(a->idx);
        Vec3 old = vec(ag->npos);
        if (at->ref == ag->corridor.getFirstPoly() && distance(at->point, old) < kSamePlace) {
            // Warped onto the spot it stands on (a script that holds an agent
            // in place does so every frame): cleared as a fresh agent would
            // be, but it keeps the walls it knows round it, where a fresh one
            // would look them up again in the next update.
            restart(*ag, at->ref, at->point);
        } else {
            crowd_->removeAgent(a->idx);
            if (!place(*a, at->point)) {
                place(*a, old);
                return false;
            }
        }
        a->submitted = false;
        if (a->stopped)
            hold(*a);
        else if (a->hasTarget)
            submit(*a);
        return true;
    }

    std::optional<NavAgentState> agentState(NavAgentId id) const override {
        const Agent* a = find(id);
        if (!a) return std::nullopt;
        const dtCrowdAgent* ag = crowd_->getAgent(a->idx);
        NavAgentState s;
        s.position = vec(ag->npos);
        s.velocity = a->stopped ? Vec3{} : vec(ag->vel);
        s.yawDegrees = a->yaw;
        s.speed = a->speed;
        s.hasDestination = a->hasTarget;
        s.destination = a->target;
        s.isStopped = a->stopped;
        s.pathPending =
            a->hasTarget && !a->stopped && (!a->submitted || ag->targetState != DT_CROWDAGENT_TARGET_VALID);
        s.hasPath = a->hasTarget && !s.pathPending;
        s.pathPartial = s.hasPath && a->partial;
        return s;
    }

    float remainingDistance(NavAgentId id) const override {
        const Agent* a = find(id);
        if (!a || !a->hasTarget) return 0;
        const dtCrowdAgent* ag = crowd_->getAgent(a->idx);
        Vec3 pos = vec(ag->npos);
        const dtPathCorridor& c = ag->corridor;
        if (!a->stopped && a->submitted && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            c.getPathCount() > 0)
            return straightLength(pos, vec(c.getTarget()), c.getPath(), c.getPathCount());
        NavPath p = pathBetween(c.getFirstPoly(), pos, a->targetRef, a->target);
        return p.found ? p.length : distance(pos, a->target);
    }

    void update(float dt) override {
        if (!crowd_ || !(dt > 0) || !std::isfinite(dt)) return;
        if (job_ && --job_->updatesLeft <= 0) finishJob();
        for (Agent& a : agents_) {
            if (!a.hasTarget || a.stopped) continue;
            unsigned char st = crowd_->getAgent(a.idx)->targetState;
            if (!a.submitted || st == DT_CROWDAGENT_TARGET_FAILED || st == DT_CROWDAGENT_TARGET_NONE)
                submit(a);
        }
        crowd_->update(dt, nullptr);
        for (Agent& a : agents_) {
            dtCrowdAgent* ag = crowd_->getEditableAgent(a.idx);
            if (a.stopped) {
                // Others may have pushed it while resolving collisions.
                if (vec(ag->npos) != a.holdPos) {
                    put(ag->npos, a.holdPos);
                    ag->corridor.reset(a.holdRef, ag->npos);
                }
                zeroVelocity(ag);
                continue;
            }
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID)
                a.partial = ag->partial || ag->corridor.getLastPoly() != ag->targetRef;
            if (std::hypot(ag->vel[0], ag->vel[2]) > std::max(kFacingSpeed, kFacingShareOfTopSpeed * a.speed))
                a.yaw = wrapDegrees(std::atan2(ag->vel[0], ag->vel[2]) * kRadToDeg);
        }
    }

  private:
    struct Agent {
        NavAgentId id = kNoNavAgent;
        int idx = -1;  // slot in the crowd; changes on warp and bake
        float radius = 0, height = 0, speed = 0, acceleration = 0;
        float yaw = 0;
        bool hasTarget = false;
        Vec3 target;  // snapped
        dtPolyRef targetRef = 0;
        bool submitted = false;  // the crowd walks towards `target`
        float slid = 0;          // metres the path's end was slid since the last search
        bool partial = false;
        bool stopped = false;
        Vec3 holdPos;
        dtPolyRef holdRef = 0;
    };

    struct Snap {
        dtPolyRef ref = 0;
        Vec3 point;
    };

    // Puts baked mesh data in place of the mesh, with a new query and crowd
    // and the agents moved over; "" or why not (the world is then as it was).
    std::string install(detail::NavMeshData& data) {
        std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
        if (!mesh || dtStatusFailed(mesh->init(data.data(), data.size(), DT_TILE_FREE_DATA)))
            return "navigation bake failed: Detour rejected the baked mesh";
        data.release();  // the mesh owns it now
        std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
        auto crowd = makeCrowd(mesh.get(), capacity_);
        if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)) || !crowd)
            return "navigation bake failed: out of memory for the queries and the crowd";
        std::vector<Vec3> positions = agentPositions();
        query_ = std::move(query);
        mesh_ = std::move(mesh);
        paths_.clear();
        snaps_.clear();
        const dtMeshHeader* header = static_cast<const dtNavMesh*>(mesh_.get())->getTile(0)->header;
        Vec3 lo = vec(header->bmin), hi = vec(header->bmax);
        meshCentre_ = (lo + hi) * 0.5f;
        meshHalfSize_ = (hi - lo) * 0.5f;
        // The agents stay, moved onto the new mesh.
        moveAgentsInto(std::move(crowd), positions);
        return "";
    }

    // A bake beside the game. The input and the result belong to the worker
    // until it is joined; nothing else is shared.
    struct Job {
        NavBakeInput input;
        detail::NavMeshData data;
        std::string error;
        int updatesLeft = kRebakeUpdates;
        std::thread worker;
    };

    void startJob(const NavBakeInput& input) {
        job_ = std::make_unique<Job>();
        job_->input = input;
        Job* job = job_.get();
        job_->worker = std::thread([job] { job->error = detail::bakeNavMeshData(job->input, job->data); });
    }

    // At its appointed update, whether or not the worker was quick: the play
    // must not depend on how busy the machine is.
    void finishJob() {
        job_->worker.join();
        std::unique_ptr<Job> done = std::move(job_);
        if (done->error.empty()) done->error = install(done->data);
        if (done->error.empty()) stamp_ = detail::bakeStamp(done->input);
        if (!done->error.empty()) rebakeError_ = done->error;
        if (next_) {
            std::unique_ptr<NavBakeInput> input = std::move(next_);
            startJob(*input);
        }
    }

    static std::unique_ptr<dtCrowd, CrowdDeleter> makeCrowd(dtNavMesh* mesh, int capacity) {
        std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
        if (!crowd || !crowd->init(capacity, kNavMaxAgentRadius, mesh)) return nullptr;
        // With the default horizon (2.5 s), a wall ahead of an agent walking
        // towards it makes its heading wobble by several degrees each frame,
        // which its facing would show; the short horizon is what steadies it.
        // Medium sampling (22 velocities a frame instead of 66) keeps agents
        // walking round each other and turns their heading back and forth less
        // often in a chase, at a third of the sampling's cost.
        dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
        avoid.horizTime = 1.0f;
        avoid.adaptiveDivs = 5;
        avoid.adaptiveRings = 2;
        avoid.adaptiveDepth = 2;
        crowd->setObstacleAvoidanceParams(0, &avoid);
        return crowd;
    }

    std::vector<Vec3> agentPositions() const {
        std::vector<Vec3> positions;
        for (const Agent& a : agents_) positions.push_back(vec(crowd_->getAgent(a.idx)->npos));
        return positions;
    }

    // Every agent into `crowd` (on the current mesh) at its position, in
    // order, with its destination asked for again; one that finds no mesh
    // near goes.
    void moveAgentsInto(std::unique_ptr<dtCrowd, CrowdDeleter> crowd, const std::vector<Vec3>& positions) {
        crowd_ = std::move(crowd);
        for (size_t i = 0; i < agents_.size(); ++i) {
            Agent& a = agents_[i];
            a.idx = -1;
            auto at = snapAnywhere(positions[i]);
            if (!at || !place(a, at->point)) continue;
            if (a.hasTarget) {
                auto target = snapAnywhere(a.target);
                a.targetRef = target ? target->ref : 0;
                if (target) a.target = target->point;
            }
            a.submitted = false;
            if (a.stopped) hold(a);
        }
        std::erase_if(agents_, [](const Agent& a) { return a.idx < 0; });
    }

    static float wrapDegrees(float d) {
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    }

    static void zeroVelocity(dtCrowdAgent* ag) {
        for (int k = 0; k < 3; ++k) ag->vel[k] = ag->dvel[k] = ag->nvel[k] = 0;
    }

    // The state dtCrowd::addAgent gives a new agent at `pos` on `ref`, but
    // for its local boundary (see warp).
    static void restart(dtCrowdAgent& ag, dtPolyRef ref, Vec3 pos) {
        P3 p(pos);
        ag.corridor.reset(ref, p.v);
        ag.partial = false;
        ag.topologyOptTime = 0;
        ag.targetReplanTime = 0;
        ag.nneis = 0;
        zeroVelocity(&ag);
        put(ag.npos, pos);
        ag.desiredSpeed = 0;
        ag.state = DT_CROWDAGENT_STATE_WALKING;
        ag.targetState = DT_CROWDAGENT_TARGET_NONE;
    }

    Agent* find(NavAgentId id) {
        for (Agent& a : agents_)
            if (a.id == id) return &a;
        return nullptr;
    }
    const Agent* find(NavAgentId id) const { return const_cast<DetourNavWorld*>(this)->find(id); }

    std::optional<Snap> snap(Vec3 p, Vec3 halfExtents) const {
        if (!query_ || !finite(p) || !finite(halfExtents)) return std::nullopt;
        const QueryKey key{{p.x, p.y, p.z, halfExtents.x, halfExtents.y, halfExtents.z, 0, 0, 0}};
        if (auto kept = snaps_.find(key); kept != snaps_.end()) return kept->second;
        P3 c(p), ext(halfExtents);
        std::optional<Snap> s = Snap{};
        float nearest[3];
        if (dtStatusFailed(query_->findNearestPoly(c.v, ext.v, &filter_, &s->ref, nearest)) || s->ref == 0)
            s.reset();
        else
            s->point = vec(nearest);
        if (snaps_.size() >= kKeptAnswers) snaps_.clear();
        snaps_.emplace(key, s);
        return s;
    }

    std::optional<Snap> snapAnywhere(Vec3 p) const {
        for (Vec3 ext : kDestinationSnaps)
            if (auto s = snap(p, ext)) return s;
        Vec3 d = p - meshCentre_;
        Vec3 reach{std::abs(d.x), std::abs(d.y), std::abs(d.z)};
        return snap(p, reach + meshHalfSize_ + Vec3::one());
    }

    dtCrowdAgentParams crowdParams(const Agent& a) const {
        dtCrowdAgentParams p{};
        p.radius = a.radius;
        p.height = a.height;
        p.maxAcceleration = a.acceleration;
        p.maxSpeed = a.speed;
        p.collisionQueryRange = a.radius * 12.0f;
        p.pathOptimizationRange = a.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = kUpdateFlags;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        return p;
    }

    bool place(Agent& a, Vec3 pos) {
        dtCrowdAgentParams params = crowdParams(a);
        P3 at(pos);
        int idx = crowd_->addAgent(at.v, &params);
        if (idx < 0) return false;
        if (crowd_->getAgent(idx)->state == DT_CROWDAGENT_STATE_INVALID) {
            crowd_->removeAgent(idx);
            return false;
        }
        a.idx = idx;
        return true;
    }

    void hold(Agent& a) {
        dtCrowdAgent* ag = crowd_->getEditableAgent(a.idx);
        zeroVelocity(ag);
        a.holdPos = vec(ag->npos);
        a.holdRef = ag->corridor.getFirstPoly();
    }

    // Hands the agent's destination to the crowd, as cheaply as its state allows.
    void submit(Agent& a) {
        dtCrowdAgent* ag = crowd_->getEditableAgent(a.idx);
        switch (ag->targetState) {
            case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
                // Let the running search finish; update() sends the new destination after it.
                return;
            case DT_CROWDAGENT_TARGET_VALID: {
                float moved = distance(a.target, vec(ag->corridor.getTarget()));
                if (moved < kSameTarget) {
                    a.submitted = true;
                    return;
                }
                if (!a.partial && a.slid + moved < kSlideRange) {
                    P3 t(a.target);
                    dtPathCorridor& c = ag->corridor;
                    c.moveTargetPosition(t.v, query_.get(), &filter_);
                    Vec3 reached = vec(c.getTarget());
                    // The slide is flat: it reached the destination only if it ended
                    // in the destination's polygon (not the floor above or below).
                    if (c.getLastPoly() == a.targetRef &&
                        std::hypot(reached.x - a.target.x, reached.z - a.target.z) < 0.05f) {
                        std::vector<dtPolyRef> path(c.getPath(), c.getPath() + c.getPathCount());
                        c.setCorridor(t.v, path.data(), static_cast<int>(path.size()));
                        put(ag->targetPos, a.target);
                        ag->targetRef = a.targetRef;
                        a.slid += moved;
                        a.submitted = true;
                        return;
                    }
                }
                break;
            }
            default:
                break;
        }
        P3 t(a.target);
        a.submitted = quickPath(a, *ag) || crowd_->requestMoveTarget(a.idx, a.targetRef, t.v);
        a.slid = 0;
        a.partial = false;
    }

    // The crowd's own handling of a new destination, made here: the short
    // search it makes from the polygon the agent stands on, and the path it
    // sets from it: the whole path when the search reached the destination,
    // else the part it found, with the rest left to the crowd's path queue.
    // The crowd would also forget the walls it knows round the agent, and
    // look them up again in its next update (that costs more than the
    // search); a chase asks for a new path every half second, a script
    // holding an agent in place every frame.
    bool quickPath(Agent& a, dtCrowdAgent& ag) {
        // As dtCrowd::updateMoveRequest: 20 iterations, 32 polygons.
        constexpr int kQuickIterations = 20;
        constexpr int kQuickPolys = 32;
        const dtPolyRef start = ag.corridor.getFirstPoly();
        if (!start || !a.targetRef) return false;
        P3 t(a.target);
        dtPolyRef path[kQuickPolys];
        int n = 0;
        float reached[3];
        dtVcopy(reached, t.v);
        query_->initSlicedFindPath(start, a.targetRef, ag.npos, t.v, &filter_);
        query_->updateSlicedFindPath(kQuickIterations, nullptr);
        if (dtStatusFailed(query_->finalizeSlicedFindPath(path, &n, kQuickPolys))) n = 0;
        // Short of the destination: the end of the part found, in its last polygon.
        if (n > 0 && path[n - 1] != a.targetRef &&
            dtStatusFailed(query_->closestPointOnPoly(path[n - 1], t.v, reached, nullptr)))
            n = 0;
        if (n == 0) {
            // Nothing found: the queue searches from where the agent stands.
            dtVcopy(reached, ag.npos);
            path[0] = start;
            n = 1;
        }
        ag.corridor.setCorridor(reached, path, n);
        put(ag.targetPos, a.target);
        ag.targetRef = a.targetRef;
        ag.targetReplan = false;
        ag.targetPathqRef = DT_PATHQ_INVALID;
        ag.partial = false;
        if (path[n - 1] == a.targetRef) {
            ag.targetState = DT_CROWDAGENT_TARGET_VALID;
            ag.targetReplanTime = 0;
        } else {
            ag.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
        }
        return true;
    }

    float straightLength(Vec3 from, Vec3 to, const dtPolyRef* polys, int count) const {
        std::vector<float> pts(3 * (count + 2));
        int n = 0;
        P3 a(from), b(to);
        query_->findStraightPath(a.v, b.v, polys, count, pts.data(), nullptr, nullptr, &n, count + 2);
        float len = 0;
        for (int i = 1; i < n; ++i) len += distance(vec(&pts[3 * (i - 1)]), vec(&pts[3 * i]));
        return len;
    }

    NavPath pathBetween(dtPolyRef startRef, Vec3 start, dtPolyRef endRef, Vec3 end) const {
        NavPath out;
        if (!query_ || !startRef || !endRef) return out;
        std::vector<dtPolyRef> polys(kMaxPathPolys);
        int n = 0;
        P3 a(start), b(end);
        if (dtStatusFailed(
                query_->findPath(startRef, endRef, a.v, b.v, &filter_, polys.data(), &n, kMaxPathPolys)) ||
            n == 0)
            return out;
        out.found = true;
        out.complete = polys[n - 1] == endRef;
        Vec3 stop = end;
        if (!out.complete) {
            float closest[3];
            if (dtStatusSucceed(query_->closestPointOnPoly(polys[n - 1], b.v, closest, nullptr)))
                stop = vec(closest);
        }
        std::vector<float> pts(3 * (n + 2));
        int np = 0;
        P3 s(stop);
        query_->findStraightPath(a.v, s.v, polys.data(), n, pts.data(), nullptr, nullptr, &np, n + 2);
        for (int i = 0; i < np; ++i) {
            out.points.push_back(vec(&pts[3 * i]));
            if (i > 0) out.length += distance(out.points[i - 1], out.points[i]);
        }
        return out;
    }

    // Declared in this order so that the crowd and the query, which point into
    // the mesh, go first.
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    dtQueryFilter filter_;
    Vec3 meshCentre_, meshHalfSize_;
    std::vector<Agent> agents_;
    NavAgentId nextId_ = 1;
    int capacity_ = 32;                   // the crowd's size; it doubles when full, up to kMaxAgents
    std::unique_ptr<Job> job_;            // the bake under way, if any
    std::unique_ptr<NavBakeInput> next_;  // a change that came while it ran
    std::string rebakeError_;
    uint64_t stamp_ = 0;  // of the input the mesh was baked from
    // Answers of this mesh, by their queries.
    mutable std::unordered_map<QueryKey, NavPath, QueryKeyHash> paths_;
    mutable std::unordered_map<QueryKey, std::optional<Snap>, QueryKeyHash> snaps_;
    static constexpr char kMagic[8] = {'H', 'H', 'N', 'A', 'V', 'M', 'S', 'H'};
};

}  // namespace

std::unique_ptr<NavWorld> createDetourNavWorld() {
    return std::make_unique<DetourNavWorld>();
}

}  // namespace hh
