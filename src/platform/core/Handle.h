// Handles to scene objects that read as empty once the object is gone.
//
// Every object lives in a slot of the engine's ObjectTable; a handle keeps the
// slot index and the slot's generation at the time it was taken. Removing the
// object (at the end of the frame it was destroyed in, or when its scene
// unloads) bumps the generation, so every handle to it turns empty at once.
// This is how a script keeps a reference across frames: never a raw pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hh {

class GameObject;

class ObjectTable {
  public:
    struct Slot {
        GameObject* object = nullptr;
        uint32_t generation = 1;
    };
    // Returns the slot index; the object's handle uses the slot's generation.
    uint32_t add(GameObject* object);
    void remove(uint32_t index);
    GameObject* get(uint32_t index, uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.object : nullptr;
    }
    uint32_t generation(uint32_t index) const { return slots_[index].generation; }
    size_t liveCount() const { return slots_.size() - free_.size(); }

  private:
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// A weak reference to a GameObject. 16 bytes, cheap to copy, safe to keep.
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(const ObjectTable* table, uint32_t index, uint32_t generation)
        : table_(table), index_(index), generation_(generation) {}

    GameObject* get() const { return table_ ? table_->get(index_, generation_) : nullptr; }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const {
        return table_ == o.table_ && index_ == o.index_ && generation_ == o.generation_;
    }
    void reset() { *this = ObjectRef(); }

  private:
    const ObjectTable* table_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A weak reference to a component of type T on some object.
template <class T>
class ComponentRef {
  public:
    ComponentRef() = default;
    explicit ComponentRef(ObjectRef object) : object_(object) {}
    T* get() const;  // defined in GameObject.h
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectRef object() const { return object_; }

  private:
    ObjectRef object_;
};

}  // namespace hh
