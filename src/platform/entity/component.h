#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/entity/entity_ref.h"
#include "platform/math/vec.h"
#include "platform/scheduler/routine.h"

namespace platform {

class Entity;
class Collider2D;
struct TypeInfo;

// Where the primary pointer is during a press, a drag or a release on an entity.
struct PointerEvent {
    Vec2 world;
    Vec2 canvas;
};

// A behaviour attached to an entity. The world calls the lifecycle hooks at fixed moments:
// Awake once before the first OnEnable; OnEnable/OnDisable as it becomes (not) enabled on an
// entity active in the scene; Start once before its first Update; OnDestroy when destroyed.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Entity& GetEntity() const { return *entity_; }
    EntityRef EntityHandle() const;
    const TypeInfo* Type() const { return type_; }
    std::string_view TypeName() const;
    // The number of this component's dynamic type once attached to an entity, else 0.
    std::uint32_t TypeNumber() const { return typeNumber_; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled on an entity that is active in the scene (and OnEnable has run).
    bool IsActiveAndEnabled() const { return live_; }

    // Timed routines, started and stopped by name; all stop when the entity stops being active.
    void StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Delayed and repeating calls of this component's operations by name, on game time. They
    // survive deactivation; only cancelling (or destroying the component) stops them.
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float first, float interval);
    void CancelInvoke();
    void CancelInvoke(std::string_view op);
    bool IsInvoking(std::string_view op) const;

    // Notes which per-frame hooks the type T leaves as they are, so that the world never lists
    // the component for them (called where components are made, where T is known).
    template <class T>
    void NoteUnusedHooksOf() {
        using Hook = void (Component::*)();
        if constexpr (std::is_same_v<decltype(&T::Update), Hook>) unused_ |= UNUSED_UPDATE;
        if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Hook>)
            unused_ |= UNUSED_FIXED_UPDATE;
        if constexpr (std::is_same_v<decltype(&T::LateUpdate), Hook>) unused_ |= UNUSED_LATE_UPDATE;
    }

    // The three per-frame hooks do nothing unless overridden; a component made where its type
    // was not known is found out by their first call, and not called again.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { unused_ |= UNUSED_UPDATE; }
    virtual void FixedUpdate() { unused_ |= UNUSED_FIXED_UPDATE; }
    virtual void LateUpdate() { unused_ |= UNUSED_LATE_UPDATE; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // The most colliders a trigger on this entity can meet at once, told (active or not) when
    // the trigger joins the world and whenever the world makes more room: a list of what the
    // trigger meets, reserved to it, never allocates in play once the pools stop growing.
    virtual void OnTriggerRoom(std::size_t /*colliders*/) {}

    // Pointer hooks: a press on this entity's collider, a drag each frame while held, and the
    // release (even when the pointer is released elsewhere).
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}

private:
    friend class Entity;
    friend class World;
    void Activate();
    void Deactivate();

    static constexpr std::uint8_t UNUSED_UPDATE = 1;
    static constexpr std::uint8_t UNUSED_FIXED_UPDATE = 2;
    static constexpr std::uint8_t UNUSED_LATE_UPDATE = 4;
    static constexpr std::uint32_t NOT_LISTED = UINT32_MAX;

    // Places in the world's lists: every component, then those run each Update, FixedUpdate
    // and LateUpdate.
    std::uint32_t listed_[4] = {NOT_LISTED, NOT_LISTED, NOT_LISTED, NOT_LISTED};
    Entity* entity_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint32_t typeNumber_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    std::uint8_t unused_ = 0;
};

}  // namespace platform
