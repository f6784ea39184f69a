#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/Viewpoint.h"

namespace hh {

namespace {

// Colliders below a character controller (the player's head) sit on their own
// layer, which the controller does not collide with: they are inside it.
constexpr uint32_t kCarriedLayer = 1;

bool underController(const GameObject& g) {
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<CharacterController>()) return true;
    return false;
}

float maxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}
Vec3 scaled(Vec3 v, Vec3 s) {
    return {v.x * s.x, v.y * s.y, v.z * s.z};
}

// A collider's shape in its body's frame, with the object's scale baked in.
ShapeDesc shapeOf(const Collider& c, Vec3 scale) {
    const Vec3 center = scaled(c.center, scale);
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        Vec3 s = scaled(box->size, scale);
        return ShapeDesc::box({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}, center);
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        return ShapeDesc::sphere(sphere->radius * std::max(std::fabs(scale.x), maxAbs(scale.y, scale.z)),
                                 center);
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c))
        return ShapeDesc::capsule(capsule->radius * maxAbs(scale.x, scale.z),
                                  capsule->height * std::fabs(scale.y), center);
    const auto& mesh = static_cast<const MeshCollider&>(c);
    std::vector<Vec3> v;
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
        v.push_back(
            scaled(Vec3{mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]} + c.center, scale));
    std::vector<uint32_t> idx;
    for (float f : mesh.indices)
        idx.push_back(f >= 0 && f == std::floor(f) ? static_cast<uint32_t>(f) : UINT32_MAX);
    // Malformed data is reported by the world's description check, which
    // names the index at fault; a vertex list that is not whole triples too.
    if (mesh.vertices.size() % 3 != 0) idx.assign(3, UINT32_MAX);
    return ShapeDesc::mesh(std::move(v), std::move(idx));
}

// The transform and its parents as they were when a pose was last read from
// them. Every change to a transform's local values bumps its version (a new
// parent too), so while the chain's versions stand the world pose has not
// moved, and the step need not work it out again.
class ChainStamp {
  public:
    void record(const Transform& t) {
        depth_ = 0;
        for (const Transform* at = &t; at; at = at->parent()) {
            if (depth_ == kDepth) {
                depth_ = 0;  // deeper than kept: compare poses instead
                return;
            }
            links_[depth_] = at;
            versions_[depth_++] = at->version();
        }
    }
    void forget() { depth_ = 0; }
    bool holds(const Transform& t) const {
        if (depth_ == 0) return false;
        const Transform* at = &t;
        for (int i = 0; i < depth_; ++i, at = at->parent())
            if (at != links_[i] || at->version() != versions_[i]) return false;
        return at == nullptr;
    }

  private:
    static constexpr int kDepth = 4;
    const Transform* links_[kDepth] = {};
    uint32_t versions_[kDepth] = {};
    int depth_ = 0;  // 0: nothing recorded
};

}  // namespace

struct PhysicsSystem::Entry {
    uint64_t serial = 0;
    ObjectRef object;
    BodyId solid, trigger, controller;
    // Which body a Rigidbody drives: the solid one, else the trigger.
    BodyId driven;
    bool moved = false;  // a script moved it: static bodies became kinematic
    bool queued = false;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    ChainStamp stamp;        // of the transform when position and rotation were read
    uint64_t syncRound = 0;  // the last sync that listed it
};

PhysicsSystem::PhysicsSystem(Engine& engine, PhysicsWorldFactory factory)
    : engine_(engine), factory_(std::move(factory)) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::of(const GameObject& object) {
    PhysicsSystem* s = object.engine().system<PhysicsSystem>();
    return s && s->world_ && s->scene_ == &object.scene() ? s : nullptr;
}

// --- scenes -----------------------------------------------------------------------

void PhysicsSystem::sceneCreated(Scene& scene) {
    syncedAt_ = ~uint64_t{0};
    below_.clear();
    fullSync_ = true;
    entries_.clear();
    byObject_.clear();
    pairs_.clear();
    hits_.clear();
    world_ = factory_ ? factory_(scene) : nullptr;
    scene_ = &scene;
    scene.trackMovedTransforms(world_ != nullptr);
    scene.events().subscribe<ContactHandlerAttached>(this, [this](const ContactHandlerAttached& e) {
        if (Entry* en = entry(e.object); en && en->solid) world_->setReportsContacts(en->solid, true);
    });
    loading_ = true;
    building_ = 0;
}

void PhysicsSystem::sceneLoaded(Scene& scene) {
    if (&scene != scene_) return;
    loading_ = false;
    buildQueued();
    if (world_) world_->bodiesSettled();
}

void PhysicsSystem::buildingObjects(Scene& scene) {
    if (&scene == scene_) ++building_;
}

void PhysicsSystem::objectsBuilt(Scene& scene) {
    if (&scene != scene_ || building_ == 0) return;
    if (--building_ == 0 && !loading_) buildQueued();
}

void PhysicsSystem::buildQueued() {
    // In creation order, so the same scene builds the same world every time.
    std::vector<GameObject*> queue;
    queue.swap(loadQueue_);
    for (GameObject* g : queue)
        if (Entry* e = entry(*g)) {
            e->queued = false;
            rebuild(*g, *e);
        }
}

void PhysicsSystem::sceneUnloading(Scene& scene) {
    if (&scene != scene_) return;
    below_.clear();
    entries_.clear();
    byObject_.clear();
    pairs_.clear();
    hits_.clear();
    loadQueue_.clear();
    world_.reset();
    scene_ = nullptr;
    loading_ = false;
    building_ = 0;
}

// --- bodies -----------------------------------------------------------------------

PhysicsSystem::Entry* PhysicsSystem::entry(const GameObject& object) {
    auto it = byObject_.find(&object);
    return it == byObject_.end() ? nullptr : it->second;
}

const PhysicsSystem::Entry* PhysicsSystem::entry(const GameObject& object) const {
    auto it = byObject_.find(&object);
    return it == byObject_.end() ? nullptr : it->second;
}

PhysicsSystem::Entry* PhysicsSystem::bySerial(uint64_t serial) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                               [](const std::unique_ptr<Entry>& e, uint64_t s) { return e->serial < s; });
    return it != entries_.end() && (*it)->serial == serial ? it->get() : nullptr;
}

void PhysicsSystem::refresh(GameObject& object) {
    if (!world_) return;
    Entry* e = entry(object);
    if (!e) {
        auto made = std::make_unique<Entry>();
        made->serial = nextSerial_++;
        made->object = object.ref();
        e = made.get();
        byObject_[&object] = e;
        entries_.push_back(std::move(made));  // serials only grow: still sorted
        ++entriesVersion_;
    }
    if (loading_ || building_ > 0) {
        if (!e->queued) loadQueue_.push_back(&object);
        e->queued = true;
        return;
    }
    rebuild(object, *e);
}

void PhysicsSystem::forget(GameObject& object) {
    Entry* e = entry(object);
    if (!e) return;
    removeBodies(*e);
    uint64_t serial = e->serial;
    std::erase_if(pairs_, [serial](const auto& p) { return p.first.a == serial || p.first.b == serial; });
    std::erase(loadQueue_, &object);
    byObject_.erase(&object);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                               [](const std::unique_ptr<Entry>& x, uint64_t s) { return x->serial < s; });
    if (it != entries_.end() && (*it)->serial == serial) entries_.erase(it);
    ++entriesVersion_;
}

void PhysicsSystem::removeBodies(Entry& e) {
    if (!world_) return;
    for (BodyId* id : {&e.solid, &e.trigger, &e.controller}) {
        if (*id) world_->removeBody(*id);
        *id = {};
    }
    e.driven = {};
}

// The object's physics components that take part in the world now.
struct PhysicsSystem::Parts {
    std::vector<const Collider*> solids, triggers;
    const Rigidbody* rb = nullptr;
    const CharacterController* cc = nullptr;
    bool contactsHeard = false;  // a script of the object handles contacts

    explicit Parts(const GameObject& g) {
        for (auto& c : g.components()) {
            if (c->type().handlesContacts && dynamic_cast<const Behaviour*>(c.get())) contactsHeard = true;
            if (auto* col = dynamic_cast<const Collider*>(c.get())) {
                if (col->participating()) (col->isTrigger ? triggers : solids).push_back(col);
            } else if (auto* r = dynamic_cast<const Rigidbody*>(c.get())) {
                if (r->participating()) rb = r;
            } else if (auto* k = dynamic_cast<const CharacterController*>(c.get())) {
                if (k->participating()) cc = k;
            }
        }
    }
    bool empty() const { return solids.empty() && triggers.empty() && !cc; }
};

void PhysicsSystem::report(const GameObject& g, const char* what, const std::string& error) const {
    engine_.log(LogLevel::Error,
                "physics: scene \"" + g.scene().name() + "\", " + g.path() + ": " + what + ": " + error);
}

void PhysicsSystem::rebuild(GameObject& g, Entry& e) {
    removeBodies(e);
    const Parts parts(g);
    e.position = g.transform().position();
    e.rotation = g.transform().rotation();
    e.scale = g.transform().lossyScale();
    e.stamp.record(g.transform());
    if (parts.empty()) return;
    if (parts.cc) buildController(g, e, *parts.cc);
    buildBodies(g, e, parts);
}

void PhysicsSystem::buildController(const GameObject& g, Entry& e, const CharacterController& cc) {
    ControllerDesc d;
    d.position = e.position;
    d.radius = cc.radius;
    d.height = cc.height();
    d.center = cc.center;
    d.stepOffset = cc.stepOffset;
    d.slopeLimit = cc.slopeLimit;
    d.skinWidth = cc.skinWidth;
    // The game pushes what it walks into from its own hit handler.
    d.pushFactor = 0;
    d.collisionMask = kAllLayers & ~(1u << kCarriedLayer);
    d.userValue = e.serial;
    std::string error;
    e.controller = world_->createController(d, &error);
    if (!e.controller) report(g, "CharacterController", error);
}

// The solid body (not for a controller's object: the capsule is its body)
// and the trigger body, each of the kind its components make it.
void PhysicsSystem::buildBodies(const GameObject& g, Entry& e, const Parts& parts) {
    const Rigidbody* rb = parts.rb;
    const uint32_t layer = underController(g) && !parts.cc ? kCarriedLayer : 0;
    auto bodyDesc = [&](const std::vector<const Collider*>& cols, bool trigger, BodyKind kind) {
        BodyDesc d;
        for (const Collider* c : cols) d.shapes.push_back(shapeOf(*c, e.scale));
        d.kind = kind;
        d.trigger = trigger;
        d.position = e.position;
        d.rotation = e.rotation;
        d.layer = layer;
        d.userValue = e.serial;
        d.reportsContacts = parts.contactsHeard;
        if (rb) {
            d.mass = rb->mass;
            d.linearDrag = rb->drag;
            d.angularDrag = rb->angularDrag;
            d.useGravity = rb->useGravity;
        }
        return d;
    };
    const bool hasMesh = std::any_of(parts.solids.begin(), parts.solids.end(),
                                     [](const Collider* c) { return dynamic_cast<const MeshCollider*>(c); });
    const BodyKind rbKind =
        rb ? (rb->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic) : BodyKind::Static;
    const BodyKind followKind = e.moved || rb || parts.cc ? BodyKind::Kinematic : BodyKind::Static;

    if (!parts.solids.empty() && !parts.cc) {
        BodyKind kind = rb ? rbKind : followKind;
        if (hasMesh && kind != BodyKind::Static) {
            if (rb)
                report(g, "MeshCollider", "a triangle mesh cannot move with a Rigidbody; it stays static");
            kind = BodyKind::Static;
        }
        std::string error;
        e.solid = world_->createBody(bodyDesc(parts.solids, false, kind), &error);
        if (!e.solid) report(g, "collider", error);
        if (rb) e.driven = e.solid;
    }
    if (!parts.triggers.empty()) {
        // A Rigidbody with only trigger colliders (a projectile) moves the trigger.
        const bool drives = rb && parts.solids.empty() && !parts.cc;
        std::string error;
        e.trigger = world_->createBody(bodyDesc(parts.triggers, true, drives ? rbKind : followKind), &error);
        if (!e.trigger) report(g, "trigger collider", error);
        if (drives) e.driven = e.trigger;
    }
}

BodyId PhysicsSystem::solidBody(const GameObject& object) const {
    const Entry* e = entry(object);
    return e ? e->solid : BodyId{};
}

BodyId PhysicsSystem::dynamicBody(const GameObject& object) const {
    const Entry* e = entry(object);
    return e ? e->driven : BodyId{};
}

BodyId PhysicsSystem::controllerBody(GameObject& object) {
    Entry* e = entry(object);
    if (!e || loading_ || building_ > 0) return {};
    sync(object, *e);
    return e->controller;
}

void PhysicsSystem::notePose(GameObject& object) {
    if (Entry* e = entry(object)) {
        e->position = object.transform().position();
        e->stamp.forget();  // the rotation was not read: compare it at the next sync
    }
}

void PhysicsSystem::controllerMoved(GameObject& object, BodyId controller) {
    Entry* e = entry(object);
    if (!e || !world_) return;
    e->position = object.transform().position();
    e->stamp.forget();
    for (const ControllerContact& h : world_->controllerHits(controller))
        hits_.push_back({e->serial, h.userValue, h.point, h.normal, h.moveDirection, h.moveLength});
}

// --- the step -----------------------------------------------------------------------

void PhysicsSystem::sync(GameObject& g, Entry& e) {
    const Transform& t = g.transform();
    if (e.stamp.holds(t)) return;
    if (g.destroyed() && !g.activeInHierarchy()) return;
    Vec3 p = t.position();
    Quat r = t.rotation();
    if (p == e.position && r == e.rotation) {
        e.stamp.record(t);
        return;
    }
    Vec3 s = t.lossyScale();
    const bool staticBody = (e.solid && world_->kind(e.solid) == BodyKind::Static) ||
                            (e.trigger && world_->kind(e.trigger) == BodyKind::Static);
    if (!(s == e.scale) || (staticBody && !e.moved)) {
        // A static body a script moves becomes kinematic, so triggers see it.
        e.moved = true;
        rebuild(g, e);
        return;
    }
    for (BodyId id : {e.solid, e.trigger})
        if (id) world_->setPose(id, p, r);
    if (e.controller) world_->setPosition(e.controller, p);
    e.position = p;
    e.rotation = r;
    e.stamp.record(t);
}

void PhysicsSystem::syncTransforms() {
    if (!world_ || loading_) return;
    // Queries come in runs (a script's rays, one after another); between
    // them no transform moved, and nothing needs looking at.
    if (syncedAt_ == scene_->transformChanges()) return;
    ++syncs_;
    syncedAt_ = scene_->transformChanges();
    std::vector<Transform*> moved = scene_->takeMovedTransforms();
    if (fullSync_) {
        // Right after the scene was built every body is looked at once.
        fullSync_ = false;
        for (auto& e : entries_)
            if (GameObject* g = e->object.get()) sync(*g, *e);
        return;
    }
    // The bodies of the moved objects and of everything below them, in the
    // order the bodies were made, as a pass over all of them would go.
    std::vector<Entry*> due;
    ++syncRound_;
    for (Transform* t : moved) collectMoved(*t, due);
    std::sort(due.begin(), due.end(), [](const Entry* a, const Entry* b) { return a->serial < b->serial; });
    for (Entry* e : due)
        if (GameObject* g = e->object.get()) sync(*g, *e);
}

// The player's rig moves every step with dozens of objects below it and few
// bodies among them: the bodies below a transform are kept until the scene's
// structure or the set of bodies changes.
void PhysicsSystem::collectMoved(Transform& t, std::vector<Entry*>& due) {
    Below& below = below_[&t];
    if (below.structure != scene_->structureVersion() || below.entries != entriesVersion_) {
        below.list.clear();
        gatherBelow(t, below.list);
        below.structure = scene_->structureVersion();
        below.entries = entriesVersion_;
    }
    for (Entry* e : below.list)
        if (e->syncRound != syncRound_) {
            e->syncRound = syncRound_;
            due.push_back(e);
        }
}

void PhysicsSystem::gatherBelow(Transform& t, std::vector<Entry*>& out) {
    if (Entry* e = entry(t.gameObject())) out.push_back(e);
    for (Transform* c : t.children()) gatherBelow(*c, out);
}

void PhysicsSystem::beforeFixedStep(float) {}

void PhysicsSystem::fixedStep(float dt) {
    if (!world_ || loading_) return;
    {
        HH_PROFILE(engine_.profiler(), Stage::PhysicsStep);
        syncTransforms();
        world_->step(dt);
        writeBack();
    }
    HH_PROFILE(engine_.profiler(), Stage::TriggerDispatch);
    dispatch();
}

void PhysicsSystem::writeBack() {
    // Only awake bodies moved: a sleeping one has not moved since it was last
    // written back (a move of ours, or anything touching it, would have woken
    // it). In the order the bodies were made, as every pass over them goes.
    awake_.clear();
    world_->appendAwakeBodies(awake_);
    std::vector<Entry*> due;
    due.reserve(awake_.size());
    for (BodyId id : awake_)
        if (Entry* e = bySerial(world_->userValue(id)); e && e->driven == id) due.push_back(e);
    std::sort(due.begin(), due.end(), [](const Entry* a, const Entry* b) { return a->serial < b->serial; });
    for (Entry* e : due) {
        GameObject* g = e->object.get();
        if (!g) continue;
        Transform& t = g->transform();
        t.setPosition(world_->position(e->driven));
        t.setRotation(world_->rotation(e->driven));
        e->position = t.position();
        e->rotation = t.rotation();
        e->stamp.record(t);
        // The other body of the object (a trigger riding on the rigid body) follows.
        BodyId other = e->driven == e->solid ? e->trigger : e->solid;
        if (other) world_->setPose(other, e->position, e->rotation);
    }
}

GameObject* PhysicsSystem::ownerOf(uint64_t userValue) const {
    const Entry* e = bySerial(userValue);
    return e ? e->object.get() : nullptr;
}

void PhysicsSystem::dispatch() {
    // Net change per object pair over this step: a rebuilt body leaves and
    // comes back in the same step, which is no event at all.
    struct Change {
        PairKey key;
        int before;
    };
    std::vector<Change> changes;
    for (const PhysicsEvent& ev : world_->events()) {
        if (ev.userA == 0 || ev.userB == 0 || ev.userA == ev.userB) continue;
        const bool contact = ev.type == PhysicsEvent::ContactBegin || ev.type == PhysicsEvent::ContactEnd;
        PairKey key{std::min(ev.userA, ev.userB), std::max(ev.userA, ev.userB), contact};
        if (!bySerial(key.a) || !bySerial(key.b)) continue;
        auto it = pairs_.find(key);
        int now = it == pairs_.end() ? 0 : it->second;
        if (std::none_of(changes.begin(), changes.end(), [&](const Change& c) { return c.key == key; }))
            changes.push_back({key, now});
        const bool begins = ev.type == PhysicsEvent::TriggerEnter || ev.type == PhysicsEvent::ContactBegin;
        now += begins ? 1 : -1;
        if (now > 0)
            pairs_[key] = now;
        else if (it != pairs_.end())
            pairs_.erase(it);
    }
    std::vector<PendingHit> hits;
    hits.swap(hits_);

    for (const Change& c : changes) {
        auto it = pairs_.find(c.key);
        const int after = it == pairs_.end() ? 0 : it->second;
        const bool began = c.before == 0 && after > 0;
        const bool ended = c.before > 0 && after == 0;
        if (!began && !(ended && !c.key.contact)) continue;
        GameObject* a = ownerOf(c.key.a);
        GameObject* b = ownerOf(c.key.b);
        if (!a || !b) continue;
        const Delivery what = c.key.contact ? Delivery::Contact
                              : began       ? Delivery::TriggerEnter
                                            : Delivery::TriggerExit;
        ObjectRef ra = a->ref(), rb = b->ref();
        deliver(a, rb, what);
        deliver(rb.get(), ra, what);
    }

    for (const PendingHit& h : hits) {
        GameObject* self = ownerOf(h.self);
        GameObject* other = ownerOf(h.other);
        if (self && other) deliverHit(self, other->ref(), h);
    }
}

// --- queries --------------------------------------------------------------------------

std::optional<PhysicsHit> PhysicsSystem::toHit(const std::optional<RayHit>& hit) const {
    if (!hit) return std::nullopt;
    GameObject* g = ownerOf(hit->userValue);
    if (!g) return std::nullopt;
    return PhysicsHit{g, hit->point, hit->normal, hit->distance};
}

std::optional<PhysicsHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    if (!world_ || direction.length() < 1e-9f) return std::nullopt;
    syncTransforms();
    return toHit(world_->raycast(origin, direction.normalized(), maxDistance));
}

std::vector<std::optional<PhysicsHit>> PhysicsSystem::raycastFan(Vec3 origin,
                                                                 std::span<const Vec3> directions,
                                                                 float maxDistance) {
    std::vector<std::optional<PhysicsHit>> out(directions.size());
    if (!world_) return out;
    std::vector<Vec3> ways;
    std::vector<size_t> asked;
    for (size_t i = 0; i < directions.size(); ++i)
        if (directions[i].length() >= 1e-9f) {
            ways.push_back(directions[i].normalized());
            asked.push_back(i);
        }
    if (ways.empty()) return out;
    syncTransforms();
    std::vector<std::optional<RayHit>> hits = world_->raycastFan(origin, ways, maxDistance);
    for (size_t k = 0; k < asked.size(); ++k) out[asked[k]] = toHit(hits[k]);
    return out;
}

std::optional<PhysicsHit> PhysicsSystem::sphereCast(Vec3 origin, float radius, Vec3 direction,
                                                    float maxDistance) {
    if (!world_ || direction.length() < 1e-9f || !(radius > 0)) return std::nullopt;
    syncTransforms();
    return toHit(world_->sphereCast(origin, radius, direction.normalized(), maxDistance));
}

std::vector<GameObject*> PhysicsSystem::overlapSphere(Vec3 center, float radius) {
    std::vector<GameObject*> out;
    if (!world_ || !(radius > 0)) return out;
    syncTransforms();
    for (BodyId id : world_->overlapSphere(center, radius)) {
        GameObject* g = ownerOf(world_->userValue(id));
        if (g && std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
    }
    return out;
}

GameObject* PhysicsSystem::pick(Vec2 pixel, Vec2 screen) {
    if (!scene_) return nullptr;
    Camera* cam = activeCamera(*scene_);
    if (!cam) return nullptr;
    Viewpoint v = Viewpoint::of(*cam, screen);
    Vec3 origin, direction;
    v.ray(pixel, origin, direction);
    auto hit = raycast(origin, direction, v.farPlane);
    return hit ? hit->object : nullptr;
}

}  // namespace hh
