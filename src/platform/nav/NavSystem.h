// The navigation world of the current scene.
//
// One NavWorld per scene, made by the factory the system is given (Detour in
// the game, the null world in tests that need none). When the scene has
// loaded, the mesh is baked from the colliders marked "walkable" or
// "obstacle" (boxes with their world pose, mesh colliders' triangles); doors
// are simply not marked. A failed bake is logged with the scene's name and
// the agents then stand still. When a marked collider comes or goes later (a
// barrel broken, a wall knocked through; the colliders tell their scene, and
// the system listens) the mesh is baked again beside the game, starting
// before the agents next walk; the agents walk on over the old mesh until the
// new one is put in, a fixed number of frames later (NavWorld::rebake). A
// barrier that closes a way is such a collider: a BoxCollider marked
// "obstacle", enabled to close and disabled to open. After the every-frame
// handlers the agents walk one frame and their objects follow them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace hh {

class NavWorld;
class NavAgent;
class Collider;
class Scene;
struct NavBakeInput;

using NavWorldFactory = std::function<std::unique_ptr<NavWorld>(const Scene&)>;

class NavSystem : public EngineSystem {
  public:
    NavSystem(Engine& engine, NavWorldFactory factory);
    ~NavSystem() override;

    NavWorld* world() const { return world_.get(); }
    // Where baked meshes are kept between runs, by scene name: `read` gives
    // the bytes last written for it (empty when none), `write` keeps new
    // ones. A scene whose kept mesh was baked from exactly its level (the
    // world checks the stamp in the bytes) loads it instead of baking; a
    // missing, stale or damaged one only costs a bake, which is then written.
    struct MeshStore {
        std::function<std::string(const std::string& scene)> read;
        std::function<void(const std::string& scene, const std::string& bytes)> write;
    };
    void setMeshStore(MeshStore store) { store_ = std::move(store); }
    // Whether the scene's mesh came from the store.
    bool meshFromStore() const { return fromStore_; }
    // The result of the scene's bake: empty when it worked.
    const std::string& bakeError() const { return bakeError_; }
    // What the bake reads from a scene (active, enabled colliders marked for
    // navigation); errors in mesh colliders are listed in `errors`.
    static NavBakeInput collect(const Scene& scene, std::vector<std::string>& errors);

    void sceneCreated(Scene& scene) override;
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void afterUpdate(float dt) override;

    // --- for NavAgent ------------------------------------------------------------
    static NavSystem* of(const GameObject& object);
    void join(NavAgent& agent);
    void leave(NavAgent& agent);

  private:
    // A collider came, went or changed: when it is marked for navigation
    // and the mesh is baked, it is baked again before the agents next walk.
    void colliderChanged(const Collider& collider);
    void place(NavAgent& agent);
    void bake(Scene& scene);
    void rebake(Scene& scene);

    Engine& engine_;
    NavWorldFactory factory_;
    std::unique_ptr<NavWorld> world_;
    Scene* scene_ = nullptr;
    bool baked_ = false;
    bool rebake_ = false;
    bool fromStore_ = false;
    MeshStore store_;
    std::string bakeError_;
    // In joining order; agents wait here for the bake.
    std::vector<NavAgent*> agents_;
};

}  // namespace hh
