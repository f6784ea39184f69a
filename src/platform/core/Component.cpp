#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace hh {

const TypeInfo& Component::type() const {
    static const TypeInfo unregistered = [] {
        TypeInfo t;
        t.name = "(unregistered)";
        t.handlesContacts = true;  // nothing is known of it: it may
        return t;
    }();
    return type_ ? *type_ : unregistered;
}

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Scene data may set it on a component that belongs to no object yet
    // (the loader checks fields on a probe); it takes part once attached.
    if (owner_) refreshActive();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy();
}

void Component::refreshActive() {
    bool want = owner_->live_ && !owner_->scene().tearingDown() && enabled_ && owner_->activeInHierarchy();
    if (want == live_) return;
    live_ = want;
    if (want)
        onActivate();
    else
        onDeactivate();
}

}  // namespace hh
