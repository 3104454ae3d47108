#pragma once

#include <cstdint>

namespace platform {

class Entity;
class Component;

// A weak handle to an entity: a slot index plus the slot's generation. It reads as empty once
// the entity is destroyed, so holders can test it instead of keeping dangling pointers.
struct EntityRef {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live entity

    Entity* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    Entity* operator->() const { return Get(); }
    bool operator==(const EntityRef&) const = default;
};

// A weak handle to a component: empty once the component's entity is destroyed.
template <class T>
struct ComponentRef {
    EntityRef entity;
    T* component = nullptr;

    ComponentRef() = default;
    ComponentRef(EntityRef e, T* c) : entity(e), component(c) {}

    T* Get() const { return entity.Get() != nullptr ? component : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    bool operator==(const ComponentRef& o) const { return Get() == o.Get(); }
};

}  // namespace platform
