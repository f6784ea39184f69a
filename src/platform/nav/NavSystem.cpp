/*
 * Keeps a navigation world for the current scene, bakes the scene's colliders into its mesh and
 * moves the agents' objects along it. sceneCreated makes the world, sceneLoaded bakes and places
 * the agents that joined meanwhile, afterUpdate steps the world, and sceneUnloading drops it all.
 * The baked_ flag says that the loading bake has been tried, whether or not it worked, and decides
 * if a joining agent is placed at once or waits in agents_. Collider changes only raise a flag,
 * which the next afterUpdate acts on.
 */
#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Colliders.h"

namespace hh {

NavSystem::NavSystem(Engine& engine, NavWorldFactory factory)
    : engine_(engine), factory_(std::move(factory)) {}

NavSystem::~NavSystem() = default;

// The scene check keeps an object of another scene from using this world's ids; its agent then
// acts as one without a mesh.
NavSystem* NavSystem::of(const GameObject& object) {
    NavSystem* s = object.engine().system<NavSystem>();
    return s && s->world_ && s->scene_ == &object.scene() ? s : nullptr;
}

NavBakeInput NavSystem::collect(const Scene& scene, std::vector<std::string>& errors) {
    NavBakeInput in;
    scene.visit(
        [&](GameObject& g) {
            for (auto& c : g.components()) {
                auto* col = dynamic_cast<const Collider*>(c.get());
                if (!col || col->nav == "none" || !col->isActiveAndEnabled()) continue;
                // Whatever value is neither "none" nor "walkable" counts as an obstacle.
                const NavSurface surface =
                    col->nav == "walkable" ? NavSurface::Walkable : NavSurface::Obstacle;
                const Transform& t = g.transform();
                // A collider that is neither a box nor a mesh adds nothing to the bake.
                if (auto* box = dynamic_cast<const BoxCollider*>(col)) {
                    Vec3 s = t.lossyScale();
                    NavBox b;
                    b.centre = t.transformPoint(box->center);
                    // A mirrored object has a negative scale, and a box needs a positive size: 2
                    // at scale -1.5 gives 3.
                    b.size = {std::fabs(box->size.x * s.x), std::fabs(box->size.y * s.y),
                              std::fabs(box->size.z * s.z)};
                    b.rotation = t.rotation();
                    b.surface = surface;
                    b.name = g.path();
                    in.boxes.push_back(std::move(b));
                } else if (auto* mesh = dynamic_cast<const MeshCollider*>(col)) {
                    NavTriangleMesh m;
                    std::string error;
                    // A mesh that fails is reported by path and left out, and the rest of the
                    // scene is still collected.
                    if (!mesh->worldTriangles(m.vertices, m.indices, error)) {
                        errors.push_back(g.path() + ": MeshCollider: " + error);
                        continue;
                    }
                    m.surface = surface;
                    m.name = g.path();
                    in.meshes.push_back(std::move(m));
                }
            }
            return false;
        },
        true);
    return in;
}

void NavSystem::sceneCreated(Scene& scene) {
    // Subscribed under this as the key, which sceneUnloading uses to unsubscribe.
    scene.events().subscribe<ColliderChanged>(
        this, [this](const ColliderChanged& c) { colliderChanged(c.collider); });
    agents_.clear();
    world_ = factory_ ? factory_(scene) : nullptr;
    scene_ = &scene;
    baked_ = false;
    bakeError_.clear();
}

void NavSystem::colliderChanged(const Collider& collider) {
    // Before the loading bake there is nothing to redo, because that bake will collect the
    // colliders as they then are. Colliders marked "none" are not part of the mesh.
    if (world_ && collider.nav != "none") rebake_ = baked_;
}

void NavSystem::sceneLoaded(Scene& scene) {
    if (&scene != scene_ || !world_) return;
    bake(scene);
    // Set even after a failed bake, so that later agents are still tried and a collider change can
    // start a new bake.
    baked_ = true;
    // Works on a copy, so a join or leave during placing cannot invalidate the loop.
    std::vector<NavAgent*> waiting = agents_;
    for (NavAgent* a : waiting) place(*a);
}

void NavSystem::bake(Scene& scene) {
    rebake_ = false;
    bakeError_.clear();
    std::vector<std::string> errors;
    NavBakeInput input = collect(scene, errors);
    for (auto& e : errors) engine_.log(LogLevel::Error, "navigation: scene \"" + scene.name() + "\", " + e);
    // A scene with nothing marked (a menu) has no mesh and needs none.
    if (input.boxes.empty() && input.meshes.empty()) return;
    fromStore_ = false;
    if (store_.read) {
        std::string kept = store_.read(scene.name());
        // A missing or refused stored mesh falls through to a fresh bake.
        if (!kept.empty() && world_->loadBaked(input, kept)) {
            fromStore_ = true;
            return;
        }
    }
    NavBakeResult r = world_->bake(input);
    if (!r.ok) {
        bakeError_ = r.error;
        engine_.log(LogLevel::Error,
                    "navigation: scene \"" + scene.name() + "\": the bake failed: " + r.error);
        return;
    }
    // Reached only after a successful fresh bake, so a failure never replaces the stored mesh.
    if (store_.write)
        if (std::string bytes = world_->bakedBytes(); !bytes.empty()) store_.write(scene.name(), bytes);
}

// Unlike bake, this leaves the store and bakeError_ alone, and it passes on an empty input too, so
// the world hears when the last marked collider is gone.
void NavSystem::rebake(Scene& scene) {
    rebake_ = false;
    std::vector<std::string> errors;
    NavBakeInput input = collect(scene, errors);
    for (auto& e : errors) engine_.log(LogLevel::Error, "navigation: scene \"" + scene.name() + "\", " + e);
    NavBakeResult r = world_->rebake(input);
    if (!r.ok)
        engine_.log(LogLevel::Error,
                    "navigation: scene \"" + scene.name() + "\": the bake failed: " + r.error);
}

void NavSystem::sceneUnloading(Scene& scene) {
    if (&scene != scene_) return;
    scene.events().unsubscribe(this);
    // The ids mean nothing once the world is gone. Clearing them sends the agents back to their
    // stored requests and lets a late leave skip the removal.
    for (NavAgent* a : agents_) a->id_ = kNoNavAgent;
    agents_.clear();
    world_.reset();
    scene_ = nullptr;
    baked_ = false;
    rebake_ = false;
}

void NavSystem::join(NavAgent& agent) {
    // Joining twice must not list an agent twice, or afterUpdate would handle it twice.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    if (baked_) place(agent);
}

// Also works for an agent that is still waiting or has already left.
void NavSystem::leave(NavAgent& agent) {
    if (agent.id_ != kNoNavAgent && world_) world_->removeAgent(agent.id_);
    agent.id_ = kNoNavAgent;
    std::erase(agents_, &agent);
}

void NavSystem::place(NavAgent& a) {
    // An agent that already has an id is left as it is, so a repeated join adds no second agent to
    // the world.
    if (a.id_ != kNoNavAgent || !world_) return;
    const Transform& t = a.transform();
    NavAgentParams p;
    p.position = t.position();
    // A radius of 0 becomes 0.01. A height or acceleration of zero or less takes the component's
    // default instead.
    p.radius = std::clamp(a.radius, 0.01f, kNavMaxAgentRadius);
    p.height = a.height > 0 ? a.height : 1.8f;
    p.speed = std::max(a.speed(), 0.0f);
    p.acceleration = a.acceleration > 0 ? a.acceleration : 8.0f;
    p.yawDegrees = t.eulerAngles().y;
    NavAddResult r = world_->addAgent(p);
    if (!r.ok()) {
        // Only worth a word when there is a mesh to stand on.
        if (world_->hasMesh())
            engine_.log(LogLevel::Warning, "navigation: scene \"" + a.gameObject().scene().name() + "\", " +
                                               a.gameObject().path() +
                                               ": the agent stands still: " + r.error);
        // The agent stays listed without an id and keeps its requests, so a later join can try
        // again.
        return;
    }
    a.id_ = r.id;
    // The destination goes first: setting one clears the stop flag, so the other order would lose
    // a requested stop.
    if (a.wantsDestination_) world_->setDestination(a.id_, a.wantedDestination_);
    if (a.wantsStop_) world_->setStopped(a.id_, true);
    a.wantsDestination_ = a.wantsStop_ = false;
}

void NavSystem::afterUpdate(float dt) {
    // However many colliders changed since the last frame, the flag below leads to one rebake.
    if (!world_ || !baked_) return;
    // A failed bake keeps the old mesh (the world replaces it only on
    // success), so the agents go on walking what they had.
    if (rebake_ && scene_) rebake(*scene_);
    // The error is polled after the step, so a rebake failure that appears later than the rebake
    // call is still logged.
    world_->update(dt);
    if (std::string error = world_->takeRebakeError(); !error.empty() && scene_)
        engine_.log(LogLevel::Error,
                    "navigation: scene \"" + scene_->name() + "\": the bake failed: " + error);
    for (NavAgent* a : agents_) {
        // Agents that could not be placed stay in the list and keep their object's own transform.
        if (a->id_ == kNoNavAgent) continue;
        auto s = world_->agentState(a->id_);
        if (!s) continue;
        Transform& t = a->transform();
        t.setPosition(s->position);
        // At 1 mm/s or less across the ground the object keeps its facing, as a standing agent has
        // no walking direction. The new rotation is yaw alone, so pitch and roll are reset.
        if (std::hypot(s->velocity.x, s->velocity.z) > 1e-3f)
            t.setRotation(Quat::euler({0, s->yawDegrees, 0}));
    }
}

}  // namespace hh
