// The base of every game script.
//
// Override only the handlers a script needs; the engine ticks only the
// behaviours that override update() or fixedUpdate(). Handlers run on the
// main thread one at a time, and every handler may create, move and destroy
// objects freely (physics events are delivered after the physics step).
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

class GameObject;

// The character controller of `self` ran into `other` while moving.
struct ControllerHit {
    GameObject* other = nullptr;
    Vec3 point;
    Vec3 normal;
    Vec3 moveDirection;
    float moveLength = 0;
};

class Behaviour : public Component {
  public:
    // Runs once, at the start of the first frame in which the object is
    // active (before its first update), in script priority order.
    virtual void onCreate() {}
    // The object became active / inactive in the hierarchy (or the script was
    // enabled / disabled). onEnable runs before onCreate on the first activation.
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Every frame, with the frame time in deltaTime().
    virtual void update();
    // Every physics step, with the step time (0.02 s) in deltaTime().
    virtual void fixedUpdate();
    // A pointer went down on this object's collider / came up after such a press.
    virtual void onPress() {}
    virtual void onRelease() {}
    // A body entered / left this object's trigger, or this object's body
    // entered / left another's trigger.
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onTriggerExit(GameObject& /*other*/) {}
    // Two solid bodies started touching.
    virtual void onContact(GameObject& /*other*/) {}
    virtual void onControllerHit(const ControllerHit& /*hit*/) {}
    // A scene load this frame asked for (Engine::loadScene) failed: the
    // current scene stays, the error has been logged once, and a script that
    // asked for it can take back what it put up for the load.
    virtual void onSceneLoadFailed(const std::string& /*scene*/) {}

    // Runs this script's own operation `op` (registered by name) after
    // `seconds` of game time. Cancelled when the object is removed.
    void invoke(std::string_view op, float seconds);
    void cancelInvoke(std::string_view op = {});
    bool isInvoking(std::string_view op = {}) const;

    // Frame time inside update(), step time inside fixedUpdate(), in seconds.
    float deltaTime() const;
    float time() const;

    bool created() const { return created_; }

  protected:
    void onActivate() override;
    void onDeactivate() override;

  private:
    friend class Scene;
    friend class Engine;
    bool created_ = false;
    bool wantsUpdate_ = true;       // cleared the first time the base update() runs
    bool wantsFixedUpdate_ = true;  // likewise for fixedUpdate()
};

}  // namespace hh
