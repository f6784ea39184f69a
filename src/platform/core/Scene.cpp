/*
 * Keeps a scene's objects and the lists derived from them in step as objects come, move and go.
 * objects_ owns each GameObject, while the roots, behaviour lists, type index and moved list hold
 * raw pointers that must be dropped before their target is deleted. destroy() only marks a
 * subtree, and removeDestroyed() later runs the removal handlers and frees the memory. Structural
 * changes mark the affected type lists stale, and indexOf() rebuilds one when it is next asked
 * for. Searches walk depth-first from roots_, so hierarchy order decides which of several matches
 * is found.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneSource.h"

namespace hh {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    tearingDown_ = true;
    // Must run while the transforms still exist, because emptying the moved list follows parent
    // pointers and clears a flag on each entry.
    trackMovedTransforms(false);
    // Deactivate everything first so no handler sees a half-removed scene.
    for (auto& o : objects_)
        for (auto& c : o->components_) c->refreshActive();
    for (auto& o : objects_)
        for (auto& c : o->components_) c->onRemove();
    for (Behaviour* b : behaviours_)
        if (b) engine_.behaviourRemoved(*b);
    roots_.clear();
    behaviours_.clear();
    pendingCreation_.clear();
    updateList_.clear();
    fixedList_.clear();
    // Children hold raw parent pointers; drop the links before deleting.
    for (auto& o : objects_) {
        o->transform_.parent_ = nullptr;
        o->transform_.children_.clear();
    }
    objects_.clear();
}

void Scene::trackMovedTransforms(bool on) {
    trackMoves_ = on;
    if (!on) takeMovedTransforms();
}

// Returns only the topmost moved transforms. If A, its grandchild A/B/C and an unrelated D are
// listed, C is dropped because the walk up reaches A, and the result is A, D.
std::vector<Transform*> Scene::takeMovedTransforms() {
    std::vector<Transform*> out;
    out.reserve(moved_.size());
    for (Transform* t : moved_) {
        bool under = false;
        for (const Transform* p = t->parent(); p && !under; p = p->parent()) under = p->listed_;
        if (!under) out.push_back(t);
    }
    // Cleared in a second pass, since the loop above needs every listed_ flag intact to recognise
    // ancestors.
    for (Transform* t : moved_) t->listed_ = false;
    moved_.clear();
    return out;
}

void Scene::forgetMoved(Transform& t) {
    if (!t.listed_) return;
    t.listed_ = false;
    std::erase(moved_, &t);
}

// The reference is good only until a later call grows typeIndex_ or rebuilds this list;
// componentsOf() copies from it at once.
const std::vector<Component*>& Scene::indexOf(size_t slot, bool (*is)(const Component*)) const {
    if (slot >= typeIndex_.size()) typeIndex_.resize(slot + 1);
    TypeIndex& index = typeIndex_[slot];
    index.is = is;
    if (index.stale) {
        index.components.clear();
        visit(
            [&](GameObject& g) {
                for (auto& c : g.components())
                    if (is(c.get())) index.components.push_back(c.get());
                // Returning false keeps the visit going, so the whole tree is collected.
                return false;
            },
            false);
        index.stale = false;
    }
    return index.components;
}

// Runs the list's type test on the component, so the component must still be alive here.
void Scene::indexChanged(const Component& c) {
    for (TypeIndex& index : typeIndex_)
        if (!index.stale && index.is && index.is(&c)) index.stale = true;
}

void Scene::subtreeMoved(GameObject& top) {
    // With nothing left to invalidate, the walk can stop; this also covers an empty index. It is
    // tested again at each level, so the recursion ends early once the last fresh list goes stale.
    if (std::all_of(typeIndex_.begin(), typeIndex_.end(), [](const TypeIndex& i) { return i.stale; })) return;
    for (auto& c : top.components()) indexChanged(*c);
    for (Transform* t : top.transform().children()) subtreeMoved(t->gameObject());
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> object) {
    structureChanged();
    GameObject& g = *object;
    objects_.push_back(std::move(object));
    if (!g.transform().parent()) roots_.push_back(&g);
    return g;
}

GameObject& Scene::create(std::string name, Transform* parent) {
    GameObject& g = adoptNew(std::move(name));
    // The parent is set before the object goes live, so code run by the next two calls finds it in
    // its final place.
    if (parent) g.transform().setParent(parent, false);
    g.attachAll();
    g.setLive();
    return g;
}

// Handles moves in both directions. A move between two non-root parents leaves roots_ alone but
// still invalidates the lists, as hierarchy order changed. A new root goes last.
void Scene::rootChanged(GameObject& object) {
    structureChanged();
    subtreeMoved(object);
    bool isRoot = object.transform().parent() == nullptr;
    auto it = std::find(roots_.begin(), roots_.end(), &object);
    if (isRoot && it == roots_.end()) roots_.push_back(&object);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
}

void Scene::registerComponent(Component& c) {
    structureChanged();
    indexChanged(c);
    if (c.gameObject().live_ && c.type().handlesContacts)
        events_.raise(ContactHandlerAttached{c.gameObject()});
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        behaviours_.push_back(b);
        pendingCreation_.push_back(b);
        updateList_.push_back(b);
        fixedList_.push_back(b);
    }
}

GameObject* SceneSource::instantiateAt(Scene& scene, std::string_view path, Transform* parent,
                                       const Placement& at, std::string& error) {
    GameObject* g = instantiate(scene, path, parent, error);
    if (g) {
        // Applied after instantiate() returns, so code run inside that call does not see this
        // placement yet.
        g->transform().setPosition(at.position);
        g->transform().setRotation(at.rotation);
    }
    return g;
}

GameObject* Scene::instantiate(std::string_view path, Vec3 position, Quat rotation, Transform* parent) {
    const Placement at{position, rotation};
    return engine_.instantiate(*this, path, parent, &at);
}

GameObject* Scene::instantiate(std::string_view path, Transform* parent) {
    return engine_.instantiate(*this, path, parent, nullptr);
}

void Scene::markDestroyed(GameObject& g) {
    g.destroyed_ = true;
    for (Transform* c : g.transform().children()) markDestroyed(c->gameObject());
}

// A delayed object stays unmarked until its time comes, so a second call without delay still takes
// effect. Zero or negative delays mark at once.
void Scene::destroy(GameObject& object, float delay) {
    if (&object.scene() != this || object.destroyed()) return;
    if (delay > 0) {
        engine_.scheduleDestroy(object, delay);
        return;
    }
    markDestroyed(object);
    anyDestroyed_ = true;
}

static bool matchesPath(const GameObject& g, std::string_view path) {
    // "A/B/C": C's name, then its parents' names, and A must be a root.
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? path.npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    const GameObject* at = &g;
    for (size_t i = parts.size(); i-- > 0;) {
        if (!at || at->name() != parts[i]) return false;
        const Transform* p = at->transform().parent();
        at = p ? &p->gameObject() : nullptr;
    }
    // The path must use up all ancestors: "A/B" fails for a B whose parent A lies under R, because
    // R is left over.
    return at == nullptr;
}

GameObject* Scene::findImpl(std::string_view nameOrPath, bool activeOnly) const {
    if (nameOrPath.empty()) return nullptr;
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    // isPath was decided before the slash goes, so "/Door" matches only a root named Door, while
    // "Door" matches at any depth.
    if (isPath && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    return visit([&](GameObject& g) { return isPath ? matchesPath(g, nameOrPath) : g.name() == nameOrPath; },
                 activeOnly);
}

GameObject* Scene::find(std::string_view nameOrPath) const {
    return findImpl(nameOrPath, true);
}
GameObject* Scene::findAny(std::string_view nameOrPath) const {
    return findImpl(nameOrPath, false);
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    return visit([&](GameObject& g) { return g.tag() == tag; }, true);
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    visit(
        [&](GameObject& g) {
            if (g.tag() == tag) out.push_back(&g);
            return false;
        },
        true);
    return out;
}

void Scene::removeObject(GameObject& g) {
    // Copied because each child detaches itself from this object's child list during the loop.
    structureChanged();
    // Children first, so a parent's handlers never see a child half-gone.
    std::vector<Transform*> kids = g.transform().children();
    for (Transform* k : kids) removeObject(k->gameObject());
    // Also covers a child attached after destroy() marked the subtree; without the flag,
    // removeDestroyed() would not erase it.
    g.destroyed_ = true;
    g.live_ = false;
    for (auto& c : g.components_) c->refreshActive();
    for (auto& c : g.components_) c->onRemove();
    for (auto& c : g.components_) indexChanged(*c);
    for (auto& c : g.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            engine_.behaviourRemoved(*b);
            // Blanked instead of erased, so other entries keep their positions; removeDestroyed()
            // erases the nulls later.
            std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
            for (auto* list : {&pendingCreation_, &updateList_, &fixedList_})
                std::replace(list->begin(), list->end(), b, static_cast<Behaviour*>(nullptr));
        }
    g.transform().detachFromParent();
    // Searched after the detach, since an object without a parent counts as a root and no pointer
    // to it may stay behind.
    auto r = std::find(roots_.begin(), roots_.end(), &g);
    if (r != roots_.end()) roots_.erase(r);
}

size_t Scene::removeDestroyed() {
    if (!anyDestroyed_) return 0;
    anyDestroyed_ = false;
    // Remove top-most destroyed objects; removeObject takes their children.
    std::vector<GameObject*> tops;
    // Gathered before any removal, because handlers run by removeObject() could add objects and
    // invalidate this iteration.
    for (auto& o : objects_) {
        if (!o->destroyed_) continue;
        const Transform* p = o->transform().parent();
        if (!p || !p->gameObject().destroyed_) tops.push_back(o.get());
    }
    for (GameObject* g : tops) removeObject(*g);
    structureChanged();
    size_t before = objects_.size();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    std::erase(behaviours_, nullptr);
    std::erase(pendingCreation_, nullptr);
    std::erase(updateList_, nullptr);
    std::erase(fixedList_, nullptr);
    // Counts children too: destroying one object with two children gives 3.
    return before - objects_.size();
}

}  // namespace hh
