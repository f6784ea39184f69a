// A scene object: a name, a tag, an active flag, a transform and components.
//
// Objects are created and owned by their Scene (Scene::create, instantiate,
// scene loading) and removed by it; scripts never delete them. Refer to an
// object across frames with an ObjectRef (see Handle.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace hh {

class Scene;

class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    Engine& engine() const;
    ObjectRef ref() const { return self_; }
    // True from destroy() until the object is removed at the end of the frame.
    bool destroyed() const { return destroyed_; }
    // Path from the root, "Canvas/PanelLoad/Text", for messages.
    std::string path() const;

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Attaches a new component. Its onAttach runs at once when the object is
    // already live in a scene (run-time additions, such as a falling lid's
    // rigid body); during loading it runs when the load completes.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), nullptr);
        return ref;
    }
    Component& attach(std::unique_ptr<Component> component, const TypeInfo* type);

    // Loader use, in this order for every object of a new tree: each
    // component's onAttach, then activation handlers.
    void attachAll() {
        for (auto& c : components_) c->onAttach();
    }
    void goLive() { setLive(); }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    void parentChanged();
    void updateActiveInHierarchy();
    void setLive();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool live_ = false;  // set up completely (onAttach done)
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    ObjectRef self_;
    uint32_t tableIndex_ = 0;
};

template <class T>
T* ComponentRef<T>::get() const {
    GameObject* o = object_.get();
    return o ? o->getComponent<T>() : nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
        if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace hh
