// The physics world of the current scene, tied to its objects.
//
// One PhysicsWorld per scene, made by the factory the system is given (the
// Bullet world in every scene of the game, menus included; the null world,
// which collides nothing, in engine tests). Collider,
// Rigidbody and CharacterController components build their bodies here. At
// each fixed step the system moves static and kinematic bodies to their
// transforms where a script moved them, steps the world, writes dynamic
// bodies' poses back to their transforms, and then hands trigger enter/exit,
// contact begin and controller hits to the behaviours of the objects
// involved, so those handlers may create, move and destroy freely. An object
// destroyed during that dispatch gets no further events.
//
// Queries take scene units and return scene objects; they ignore trigger
// volumes and any collider that contains the starting point.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace hh {

class GameObject;
class Scene;
class PhysicsWorld;
class CharacterController;
struct BodyId;
struct RayHit;

struct PhysicsHit {
    GameObject* object = nullptr;  // the collider's object; valid this frame
    Vec3 point;
    Vec3 normal;  // facing the query's origin
    float distance = 0;
};

using PhysicsWorldFactory = std::function<std::unique_ptr<PhysicsWorld>(const Scene&)>;

class PhysicsSystem : public EngineSystem {
  public:
    PhysicsSystem(Engine& engine, PhysicsWorldFactory factory);
    ~PhysicsSystem() override;

    // The current scene's world, or null between scenes.
    PhysicsWorld* world() const { return world_.get(); }

    // First solid collider along the ray within maxDistance (direction need
    // not be unit length).
    std::optional<PhysicsHit> raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity());
    // Rays from one origin, each within a finite maxDistance: raycast's
    // answer for each direction, in order, at a fraction of the cost of
    // asking them one by one.
    std::vector<std::optional<PhysicsHit>> raycastFan(Vec3 origin, std::span<const Vec3> directions,
                                                      float maxDistance);
    std::optional<PhysicsHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                         float maxDistance = std::numeric_limits<float>::infinity());
    // Objects with a solid collider overlapping the sphere, each once.
    std::vector<GameObject*> overlapSphere(Vec3 center, float radius);
    // The object whose solid collider is seen at a screen pixel through the
    // active camera (`screen` is the screen size in pixels), or null. The
    // application hands it to the UI as its world picker.
    GameObject* pick(Vec2 pixel, Vec2 screen);

    void sceneCreated(Scene& scene) override;
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void buildingObjects(Scene& scene) override;
    void objectsBuilt(Scene& scene) override;
    void beforeFixedStep(float dt) override;
    void fixedStep(float dt) override;

    // --- for the physics components -------------------------------------------
    // The system serving `object`'s scene, or null.
    static PhysicsSystem* of(const GameObject& object);
    // Rebuilds the object's bodies from its components (deferred to the end
    // of a scene load, or of the template instance being built: each body is
    // built once, where its object stands, however many components it has).
    void refresh(GameObject& object);
    // The object's last physics component is being removed.
    void forget(GameObject& object);
    // Brings bodies up to date with moved transforms now.
    void syncTransforms();
    // How many syncs have looked at moved transforms. One between two steps
    // (a query from outside the frame) changes what the next step does:
    // Bullet's broad phase keeps the order in which bodies moved.
    uint64_t syncs() const { return syncs_; }
    BodyId solidBody(const GameObject& object) const;
    BodyId dynamicBody(const GameObject& object) const;  // the body forces act on
    BodyId controllerBody(GameObject& object);
    // A controller of `object` moved: keep its hits for after the step.
    void controllerMoved(GameObject& object, BodyId controller);
    // The component moved its object to where its body is: no sync needed.
    void notePose(GameObject& object);

  private:
    struct Entry;
    Entry* entry(const GameObject& object);
    const Entry* entry(const GameObject& object) const;
    Entry* bySerial(uint64_t serial) const;
    struct Parts;
    void rebuild(GameObject& object, Entry& e);
    void buildController(const GameObject& object, Entry& e, const CharacterController& controller);
    void buildBodies(const GameObject& object, Entry& e, const Parts& parts);
    void report(const GameObject& object, const char* what, const std::string& error) const;
    void removeBodies(Entry& e);
    void sync(GameObject& object, Entry& e);
    void writeBack();
    void dispatch();
    GameObject* ownerOf(uint64_t userValue) const;
    std::optional<PhysicsHit> toHit(const std::optional<RayHit>& hit) const;
    // In PhysicsDispatch.cpp, which sees the behaviours but not the world.
    enum class Delivery { TriggerEnter, TriggerExit, Contact };
    static void deliver(GameObject* self, ObjectRef other, Delivery what);
    struct PendingHit;
    static void deliverHit(GameObject* self, ObjectRef other, const PendingHit& hit);

    Engine& engine_;
    PhysicsWorldFactory factory_;
    std::unique_ptr<PhysicsWorld> world_;
    uint64_t syncedAt_ = ~uint64_t{0};  // the scene's transformChanges() at the last sync
    bool fullSync_ = true;              // the next sync looks at every body
    uint64_t syncs_ = 0;
    uint64_t syncRound_ = 0;
    void collectMoved(Transform& t, std::vector<Entry*>& due);
    void gatherBelow(Transform& t, std::vector<Entry*>& out);
    // The bodies at and below a transform, as of a structure of the scene
    // and a set of bodies (looked up by transform, never walked in order).
    struct Below {
        uint64_t structure = ~uint64_t{0};
        uint64_t entries = ~uint64_t{0};
        std::vector<Entry*> list;
    };
    std::unordered_map<const Transform*, Below> below_;
    uint64_t entriesVersion_ = 0;  // bumped when a body's entry is made or dropped
    Scene* scene_ = nullptr;
    bool loading_ = false;
    int building_ = 0;  // templates being built (they may nest)
    std::vector<GameObject*> loadQueue_;
    void buildQueued();
    // Sorted by serial, the order bodies were first made in: every pass over
    // them runs in that order, so a scene repeats its results. A vector, as
    // every physics step walks it whole and a lookup by serial is rarer.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const GameObject*, Entry*> byObject_;
    uint64_t nextSerial_ = 1;
    // Overlap and contact counts by object pair, to report enter and exit
    // once per pair however many bodies (or rebuilds) are involved.
    struct PairKey {
        uint64_t a, b;
        bool contact;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b) ^ (k.contact ? 1u : 0u);
        }
    };
    std::unordered_map<PairKey, int, PairHash> pairs_;
    struct PendingHit {
        uint64_t self, other;
        Vec3 point, normal, moveDirection;
        float moveLength;
    };
    std::vector<PendingHit> hits_;
    std::vector<BodyId> awake_;  // scratch of writeBack
};

}  // namespace hh
