// A physics world where nothing collides: bodies keep what they are told,
// queries hit nothing, controllers go wherever they are moved, no events.
// For menu scenes and tests that need bodies but no physics.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace hh {

// Keeps bodies in a slot array and answers the physics interface from the stored values, with no
// simulation behind them. An id pairs a slot index with a generation; removal advances the
// generation and queues the slot for reuse, so an old id does not reach the slot's next body.
// Setters look the id up with find and ignore one that fails, while getters go through get, which
// falls back to a default body. Controllers share the same storage, marked by a flag that several
// setters test.
class NullPhysicsWorld final : public PhysicsWorld {
  public:
    void setGravity(Vec3 g) override { gravity_ = g; }
    Vec3 gravity() const override { return gravity_; }
    void step(float) override {}
    const std::vector<PhysicsEvent>& events() const override { return events_; }

    BodyId createBody(const BodyDesc& desc, std::string* error = nullptr) override {
        // Checked before allocating, so a refused description uses up no slot; the caller gets a
        // default id, and the reason if it passed a string for it.
        std::string problem = checkBodyDesc(desc);
        if (!problem.empty()) {
            if (error) *error = problem;
            return {};
        }
        Body& b = allocate();
        b.kind = desc.kind;
        b.trigger = desc.trigger;
        b.enabled = desc.enabled;
        b.position = desc.position;
        b.rotation = desc.rotation.normalized();
        b.mass = desc.mass;
        b.userValue = desc.userValue;
        return b.id;
    }
    BodyId createController(const ControllerDesc& desc, std::string* error = nullptr) override {
        std::string problem = checkControllerDesc(desc);
        if (!problem.empty()) {
            if (error) *error = problem;
            return {};
        }
        Body& b = allocate();
        b.kind = BodyKind::Kinematic;
        b.controller = true;
        b.enabled = desc.enabled;
        b.position = desc.position;
        b.userValue = desc.userValue;
        b.radius = desc.radius;
        // Two caps of the given radius need at least twice that radius end to end: radius 0.5 with
        // height 0.6 is stored as 1.0.
        b.height = std::max(desc.height, 2 * desc.radius);
        return b.id;
    }
    void removeBody(BodyId id) override {
        if (!find(id)) return;
        // The slot is marked dead and not erased, because the other ids hold positions in this
        // array.
        Slot& s = slots_[id.index];
        s.live = false;
        // Copies of the removed id stop matching from here on. A counter that wraps to 0 is set to
        // 1, so 0 is never handed out as a generation.
        if (++s.body.id.generation == 0) s.body.id.generation = 1;
        free_.push_back(id.index);
    }
    bool contains(BodyId id) const override { return find(id) != nullptr; }

    uint64_t userValue(BodyId id) const override { return get(id).userValue; }
    void setUserValue(BodyId id, uint64_t v) override {
        if (Body* b = find(id)) b->userValue = v;
    }
    BodyKind kind(BodyId id) const override { return get(id).kind; }
    bool setKind(BodyId id, BodyKind k) override {
        Body* b = find(id);
        // Bodies switch between dynamic and kinematic only; static ones stay static, none can
        // become static, and controllers remain kinematic.
        if (!b || b->controller || b->kind == BodyKind::Static || k == BodyKind::Static) return false;
        b->kind = k;
        // Otherwise a body turned kinematic would go on reporting its last dynamic velocity, which
        // setLinearVelocity could no longer change.
        b->velocity = {};
        return true;
    }
    bool isTrigger(BodyId id) const override { return get(id).trigger; }
    bool isController(BodyId id) const override { return get(id).controller; }
    void setEnabled(BodyId id, bool e) override {
        if (Body* b = find(id)) b->enabled = e;
    }
    bool isEnabled(BodyId id) const override { return get(id).enabled; }
    void setMass(BodyId id, float kg) override {
        // Zero, negative and NaN masses are ignored and the old mass stays.
        if (Body* b = find(id); b && kg > 0) b->mass = kg;
    }
    float mass(BodyId id) const override { return get(id).controller ? 0.0f : get(id).mass; }
    void setDrag(BodyId, float, float) override {}
    void setUseGravity(BodyId, bool) override {}
    void setReportsContacts(BodyId, bool) override {}

    void setPosition(BodyId id, Vec3 p) override {
        if (Body* b = find(id)) b->position = p;
    }
    Vec3 position(BodyId id) const override { return get(id).position; }
    void setRotation(BodyId id, Quat q) override {
        // Controllers keep the default rotation they were created with, as their capsule is
        // upright.
        if (Body* b = find(id); b && !b->controller) b->rotation = q.normalized();
    }
    Quat rotation(BodyId id) const override { return get(id).rotation; }
    void setLinearVelocity(BodyId id, Vec3 v) override {
        // A controller's velocity comes from move() instead.
        if (Body* b = find(id); b && b->kind == BodyKind::Dynamic && !b->controller) b->velocity = v;
    }
    Vec3 linearVelocity(BodyId id) const override { return get(id).velocity; }
    void setAngularVelocity(BodyId, Vec3) override {}
    Vec3 angularVelocity(BodyId) const override { return {}; }
    void addForce(BodyId, Vec3, ForceMode) override {}
    void addForceAtPosition(BodyId, Vec3, Vec3, ForceMode) override {}
    void addTorque(BodyId, Vec3, ForceMode) override {}
    bool isSleeping(BodyId) const override { return false; }
    // Nothing sleeps here, so each live, enabled dynamic body counts as awake. The ids are added
    // after whatever the list already holds.
    void appendAwakeBodies(std::vector<BodyId>& out) const override {
        for (const Slot& s : slots_)
            if (s.live && s.body.enabled && !s.body.controller && s.body.kind == BodyKind::Dynamic)
                out.push_back(s.body.id);
    }

    uint32_t move(BodyId id, Vec3 d, float dt) override {
        Body* b = find(id);
        if (!b || !b->controller || !b->enabled) return CollisionNone;
        b->position += d;
        // A displacement of 1 over 0.02 seconds gives a velocity of 50. Without a positive time
        // the body still moves but its velocity reads zero, which avoids the division.
        b->velocity = dt > 0 ? d / dt : Vec3{};
        return CollisionNone;
    }
    uint32_t collisionFlags(BodyId) const override { return CollisionNone; }
    bool isGrounded(BodyId) const override { return false; }
    const std::vector<ControllerContact>& controllerHits(BodyId) const override { return hits_; }
    // Succeeds even when the height had to be raised to twice the radius, so a caller that needs
    // the real value reads controllerHeight() afterwards.
    bool setControllerHeight(BodyId id, float h) override {
        Body* b = find(id);
        if (!b || !b->controller) return false;
        float clamped = std::max(h, 2 * b->radius);
        b->height = clamped;
        return true;
    }
    float controllerHeight(BodyId id) const override { return get(id).height; }
    float controllerRadius(BodyId id) const override { return get(id).radius; }

    std::optional<RayHit> raycast(Vec3, Vec3, float, const QueryFilter&) const override {
        return std::nullopt;
    }
    std::optional<RayHit> sphereCast(Vec3, float, Vec3, float, const QueryFilter&) const override {
        return std::nullopt;
    }
    std::vector<BodyId> overlapSphere(Vec3, float, const QueryFilter&) const override { return {}; }

  private:
    struct Body {
        BodyId id;
        BodyKind kind = BodyKind::Static;
        bool trigger = false, controller = false, enabled = true;
        Vec3 position{}, velocity{};
        Quat rotation{};
        float mass = 0, radius = 0, height = 0;
        uint64_t userValue = 0;
    };
    struct Slot {
        Body body;
        bool live = false;
    };

    // The reference points into slots_, so it holds only until a later allocation grows the array;
    // callers fill in the body at once and return its id.
    Body& allocate() {
        uint32_t index;
        uint32_t generation = 1;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
            // removeBody has already advanced this generation. It is read before the body is reset
            // below, which would lose it.
            generation = slots_[index].body.id.generation;
        } else {
            index = uint32_t(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[index];
        // Wipes what the slot's previous body left behind, including its id, which is why the id
        // is written afterwards.
        s.body = Body{};
        s.body.id = {index, generation};
        s.live = true;
        return s.body;
    }
    Body* find(BodyId id) {
        if (!id.valid() || id.index >= slots_.size()) return nullptr;
        Slot& s = slots_[id.index];
        // If slot 3 was freed at generation 1 and reused at generation 2, the old id still has a
        // valid index but fails this comparison.
        return s.live && s.body.id == id ? &s.body : nullptr;
    }
    const Body* find(BodyId id) const { return const_cast<NullPhysicsWorld*>(this)->find(id); }
    const Body& get(BodyId id) const {
        // An unknown id therefore reads as an enabled static body at the origin with zero mass;
        // contains() tells it from a real one.
        static const Body none{};
        const Body* b = find(id);
        return b ? *b : none;
    }

    Vec3 gravity_{0, -9.81f, 0};
    std::vector<Slot> slots_;
    // Indices of dead slots, reused last in, first out before the array grows.
    std::vector<uint32_t> free_;
    // Nothing is added to this list or the next; they give events() and controllerHits() something
    // to return a reference to.
    std::vector<PhysicsEvent> events_;
    std::vector<ControllerContact> hits_;
};

}  // namespace hh
