/*
 * Ties an object's life to its slot in the engine's table and keeps its active state in step with
 * its parents. activeInHierarchy_ is a stored result, worked out again when the object's own flag
 * or its parent changes, then passed down to the children. Components added before setLive() are
 * activated there, later ones at once.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this, scene.transformChanges_) {
    ObjectTable& table = scene.engine().objects();
    uint32_t index = table.add(this);
    tableIndex_ = index;
    self_ = ObjectRef(&table, index, table.generation(index));
}

GameObject::~GameObject() {
    // Components are destroyed while the object's handle still works; the slot is given up last.
    components_.clear();
    scene_.forgetMoved(transform_);
    scene_.engine().objects().remove(tableIndex_);
}

Engine& GameObject::engine() const {
    return scene_.engine();
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->type_ && c->type_->name == typeName) return c.get();
    return nullptr;
}

Component& GameObject::attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component& c = *component;
    c.owner_ = this;
    // Without a given type, typeid looks up the component's actual class. The result may be null,
    // which getComponent() by name allows for.
    c.type_ = type ? type : scene_.engine().types().find(typeid(c));
    components_.push_back(std::move(component));
    scene_.registerComponent(c);
    if (live_) {
        c.onAttach();
        c.refreshActive();
    }
    return c;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    updateActiveInHierarchy();
}

void GameObject::parentChanged() {
    scene_.rootChanged(*this);
    updateActiveInHierarchy();
}

void GameObject::updateActiveInHierarchy() {
    const Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    // Children depend only on their own flag and this value, so an unchanged result ends the walk.
    // Switching on a child of an inactive parent stops here.
    if (now == activeInHierarchy_) return;
    // Stored before the refreshes, because the children read it from their parent.
    activeInHierarchy_ = now;
    scene_.structureChanged();
    for (auto& c : components_) c->refreshActive();
    // Copy: a handler may reparent children while we walk them.
    std::vector<Transform*> kids = transform_.children();
    for (Transform* k : kids) k->gameObject().updateActiveInHierarchy();
}

void GameObject::setLive() {
    live_ = true;
    for (auto& c : components_) c->refreshActive();
}

namespace detail {
Json toJson(const ObjectRef& v) {
    GameObject* g = v.get();
    return g ? Json(g->path()) : Json(nullptr);
}
Json toJson(const std::vector<ObjectRef>& v) {
    Json a = Json::array();
    for (auto& r : v) a.push_back(toJson(r));
    return a;
}
}  // namespace detail

}  // namespace hh
