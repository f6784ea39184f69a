// One loaded scene: its objects, in hierarchy order, and the finding rules.
//
// find() and the tag searches see only objects active in the hierarchy; a
// hidden object can no longer be found by name. Transform::find sees below one
// object, inactive children too.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneEvents.h"
#include "platform/core/TypeSlot.h"

namespace hh {

class Engine;
class Behaviour;

// Raised on the scene's events when a script that handles contacts is
// attached to an object already in play: the world reports contacts only for
// bodies whose objects have such a script, so the physics bridge turns that
// object's reports on (the contacts it has then begin for it).
struct ContactHandlerAttached {
    GameObject& object;
};

class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool tearingDown() const { return tearingDown_; }
    Engine& engine() const { return engine_; }

    // Creates an empty object (live at once) under `parent` or at the root.
    GameObject& create(std::string name, Transform* parent = nullptr);
    // Creates the template at `resourcePath` ("UI/infobox", "Sound/doorClose")
    // at a world position and rotation, under `parent` if given. Templates are
    // loaded once and cached. Returns null, and logs why, when the template is
    // missing or broken.
    GameObject* instantiate(std::string_view resourcePath, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    GameObject* instantiate(std::string_view resourcePath, Transform* parent = nullptr);
    // Marks the object and its children for removal at the end of the frame;
    // they can still be found until then. With a delay, marks it later.
    void destroy(GameObject& object, float delaySeconds = 0);

    // The first active object with that name, or with that path from a root.
    GameObject* find(std::string_view nameOrPath) const;
    // Like find(), but sees inactive objects too (scene data and the scenario
    // runner name hidden panels this way).
    GameObject* findAny(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    // Visits every object depth-first in hierarchy order; stops when fn returns true.
    template <class Fn>
    GameObject* visit(Fn&& fn, bool activeOnly) const {
        for (GameObject* r : roots_)
            if (GameObject* g = visitFrom(*r, fn, activeOnly)) return g;
        return nullptr;
    }

    // Every component of type T on the scene's objects, active or not, in
    // hierarchy order. Systems that look for a few kinds of component every
    // frame (cameras, canvases, the joystick) ask here instead of walking
    // the whole tree: the list is rebuilt only after a T came, went or
    // moved in the hierarchy (a sound object coming and going leaves the
    // list of cameras as it was).
    template <class T>
    std::vector<T*> componentsOf() const {
        const std::vector<Component*>& all =
            indexOf(typeSlot<T>(), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
        std::vector<T*> out;
        out.reserve(all.size());
        // Each one was found to be a T when the list was made.
        for (Component* c : all) out.push_back(static_cast<T*>(c));
        return out;
    }
    // Bumped by every change the component lists depend on.
    uint64_t structureVersion() const { return structureVersion_; }
    // Bumped by every change to any transform of this scene: a cache of poses
    // (the physics bodies) that saw the same count has nothing to bring up
    // to date.
    uint64_t transformChanges() const { return transformChanges_; }
    // While on, the scene lists every transform whose local values or parent
    // change, once, in the order they first changed since the last take;
    // the world poses of their descendants changed with them, so a take
    // leaves out those below another listed one. For the one part that keeps
    // poses of its own (the physics bridge), so that a step looks only at
    // what moved. Off, nothing is listed.
    void trackMovedTransforms(bool on);
    std::vector<Transform*> takeMovedTransforms();

    // Notices between the engine's parts about this scene's objects.
    SceneEvents& events() { return events_; }

    // Scene-wide settings from the scene file (clear colour, ambient light, fog).
    const Json& settings() const { return settings_; }
    void setSettings(Json s) { settings_ = std::move(s); }

    // Engine use: behaviours of this scene, in the order they were attached.
    std::vector<Behaviour*>& behaviours() { return behaviours_; }
    // Loader use: an object that is not live yet (no handler has run).
    GameObject& adoptNew(std::string name) {
        return adopt(std::make_unique<GameObject>(*this, std::move(name)));
    }

  private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    void transformMoved(Transform& t) {
        if (!trackMoves_) return;
        t.listed_ = true;
        moved_.push_back(&t);
    }
    void forgetMoved(Transform& t);
    template <class Fn>
    static GameObject* visitFrom(GameObject& g, Fn& fn, bool activeOnly) {
        if (activeOnly && !g.activeInHierarchy()) return nullptr;
        if (fn(g)) return &g;
        for (Transform* c : g.transform().children())
            if (GameObject* r = visitFrom(c->gameObject(), fn, activeOnly)) return r;
        return nullptr;
    }
    GameObject* findImpl(std::string_view nameOrPath, bool activeOnly) const;
    const std::vector<Component*>& indexOf(size_t typeSlot, bool (*is)(const Component*)) const;
    // A component came, goes, or moved in the hierarchy: the lists it is on are
    // made again when next asked for.
    void indexChanged(const Component& c);
    void subtreeMoved(GameObject& top);
    void structureChanged() { ++structureVersion_; }
    GameObject& adopt(std::unique_ptr<GameObject> object);
    void rootChanged(GameObject& object);
    void registerComponent(Component& c);
    // Removes every object marked destroyed. Returns how many were removed.
    size_t removeDestroyed();
    void removeObject(GameObject& object);
    static void markDestroyed(GameObject& object);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingCreation_;
    // Behaviours that (still) may override update() / fixedUpdate(): one that
    // turns out not to is dropped the first time the loop meets it.
    std::vector<Behaviour*> updateList_;
    std::vector<Behaviour*> fixedList_;
    Json settings_ = Json::object();
    SceneEvents events_;
    bool anyDestroyed_ = false;
    bool tearingDown_ = false;
    uint64_t structureVersion_ = 0;
    uint64_t transformChanges_ = 0;
    bool trackMoves_ = false;
    std::vector<Transform*> moved_;
    struct TypeIndex {
        bool (*is)(const Component*) = nullptr;  // null: no list for this slot yet
        bool stale = true;
        std::vector<Component*> components;
    };
    mutable std::vector<TypeIndex> typeIndex_;  // by typeSlot()
};

}  // namespace hh
