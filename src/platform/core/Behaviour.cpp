/*
 * Activation is passed on to the script's enable handlers, while timers and clock reads go through
 * the engine.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hh {

// Reached when a script has no override; an override that calls this base version also clears its
// own flag.
void Behaviour::update() {
    wantsUpdate_ = false;
}
void Behaviour::fixedUpdate() {
    wantsFixedUpdate_ = false;
}

void Behaviour::onActivate() {
    onEnable();
}
void Behaviour::onDeactivate() {
    onDisable();
}

void Behaviour::invoke(std::string_view op, float seconds) {
    engine().invoke(*this, op, seconds);
}
void Behaviour::cancelInvoke(std::string_view op) {
    engine().cancelInvoke(*this, op);
}
bool Behaviour::isInvoking(std::string_view op) const {
    return engine().isInvoking(*this, op);
}

float Behaviour::deltaTime() const {
    return engine().time().deltaTime;
}
float Behaviour::time() const {
    return static_cast<float>(engine().time().time);
}

}  // namespace hh
