// Physics events to behaviours. Kept apart from the world's header: the
// behaviours' and the world's controller-hit records share a name.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"

namespace hh {

namespace {

// Calls `fn` on each enabled behaviour of `g`, stopping once a handler has
// destroyed `g`. The list is copied first: a handler may add components.
template <class Fn>
void toBehaviours(GameObject* g, Fn&& fn) {
    if (!g || g->destroyed()) return;
    std::vector<Behaviour*> list;
    for (auto& c : g->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.push_back(b);
    for (Behaviour* b : list) {
        if (g->destroyed()) return;
        if (b->isActiveAndEnabled()) fn(*b);
    }
}

}  // namespace

void PhysicsSystem::deliver(GameObject* self, ObjectRef other, Delivery what) {
    toBehaviours(self, [&](Behaviour& b) {
        GameObject* o = other.get();
        if (!o) return;
        switch (what) {
            case Delivery::TriggerEnter:
                b.onTriggerEnter(*o);
                break;
            case Delivery::TriggerExit:
                b.onTriggerExit(*o);
                break;
            case Delivery::Contact:
                b.onContact(*o);
                break;
        }
    });
}

void PhysicsSystem::deliverHit(GameObject* self, ObjectRef other, const PendingHit& h) {
    toBehaviours(self, [&](Behaviour& b) {
        GameObject* o = other.get();
        if (!o) return;
        ControllerHit hit{o, h.point, h.normal, h.moveDirection, h.moveLength};
        b.onControllerHit(hit);
    });
}

}  // namespace hh
