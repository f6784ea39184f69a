// The base of everything attached to an object: engine components (colliders,
// cameras, labels, ...) and the game's behaviour scripts.
#pragma once

#include <string>

namespace hh {

class GameObject;
class Transform;
class Engine;
struct TypeInfo;

class Component {
  public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    // The registered type (an unnamed placeholder for unregistered classes).
    const TypeInfo& type() const;

    // A disabled component stays attached but takes no part in the world
    // (a switched-off collider, a hidden label, a script that stops ticking).
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Taking part in the world now: what the last activation handler said.
    // Between handlers it is isActiveAndEnabled() of an object that is set
    // up, kept in the component itself so the loop need not visit the object.
    bool takingPart() const { return live_; }

  protected:
    // Called when the component starts or stops taking part: the object became
    // active or inactive in the hierarchy, the component was enabled or
    // disabled, or the object is being removed.
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    // Called once, after every component of the object (and, when loading a
    // scene or template, of every object in it) has been set up from data.
    virtual void onAttach() {}
    // Called just before the component is deleted.
    virtual void onRemove() {}

  private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    void refreshActive();

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;  // inside onActivate/onDeactivate bookkeeping
};

}  // namespace hh
