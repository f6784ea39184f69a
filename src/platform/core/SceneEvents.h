// Scene-level notices between engine parts that must not know each other.
//
// One part raises an event of a type it defines on the scene; the parts that
// subscribed to that type hear it at once, in the order they subscribed. The
// raiser never learns who listens (the colliders tell of their changes; the
// navigation system, which reads them, subscribes). Subscriptions belong to
// the scene and go with it. A handler must not subscribe or unsubscribe.
#pragma once

#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace hh {

class SceneEvents {
  public:
    // `subscriber` only names the subscription for unsubscribe().
    template <class Event>
    void subscribe(const void* subscriber, std::function<void(const Event&)> handler) {
        slots_.push_back({typeid(Event), subscriber, [h = std::move(handler)](const void* event) {
                              h(*static_cast<const Event*>(event));
                          }});
    }
    // Drops every subscription `subscriber` made.
    void unsubscribe(const void* subscriber) {
        std::erase_if(slots_, [subscriber](const Slot& s) { return s.subscriber == subscriber; });
    }
    template <class Event>
    void raise(const Event& event) const {
        const std::type_index type = typeid(Event);
        for (const Slot& s : slots_)
            if (s.type == type) s.call(&event);
    }

  private:
    struct Slot {
        std::type_index type;
        const void* subscriber;
        std::function<void(const void*)> call;
    };
    std::vector<Slot> slots_;
};

}  // namespace hh
