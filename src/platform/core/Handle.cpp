/*
 * Hands out table slots, reusing the most recently freed first. Raising the generation on removal
 * keeps old handles from reaching a slot's next object.
 */
#include "platform/core/Handle.h"

namespace hh {

uint32_t ObjectTable::add(GameObject* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = object;
    return index;
}

void ObjectTable::remove(uint32_t index) {
    Slot& s = slots_[index];
    s.object = nullptr;
    ++s.generation;
    free_.push_back(index);
}

}  // namespace hh
