#pragma once

#include <cstddef>
#include <vector>

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"

namespace platform {
class Entity;
}

// One destroy listener: a member `void T::M(platform::Entity& enemy)` of a component. It keeps
// the owner's entity handle, so a listener whose owner has been destroyed is never called.
struct EnemyDelegate {
    platform::EntityRef owner;
    void* object = nullptr;
    const void* operation = nullptr;  // identifies the member function
    void (*invoke)(void* object, platform::Entity& enemy) = nullptr;

    // EnemyDelegate::Of<&Tower::OnEnemyDestroy>(tower)
    template <auto Method, class T>
    static EnemyDelegate Of(T& component) {
        return {component.EntityHandle(), &component, &Key<Method>::id,
                [](void* o, platform::Entity& enemy) { (static_cast<T*>(o)->*Method)(enemy); }};
    }
    bool operator==(const EnemyDelegate& o) const {
        return object == o.object && operation == o.operation;
    }

private:
    template <auto Method>
    struct Key {
        static constexpr char id = 0;
    };
};

// The destroy listeners of one enemy. Whoever keeps a reference to the enemy adds a listener
// and drops the enemy when it is called. The enemy never clears the list: a listener that is
// not removed stays across reuses of the pooled entity, and one added twice is called twice.
class EnemyDestroyDelegate : public platform::Component {
public:
    std::vector<EnemyDelegate> enemyDelegate;

    // Appends; the same listener may be added twice.
    void Add(EnemyDelegate listener) { enemyDelegate.push_back(listener); }
    // Takes out the first entry naming the same member of the same object; absent: nothing.
    void Remove(const EnemyDelegate& listener);
    bool Contains(const EnemyDelegate& listener) const;
    std::size_t Count() const { return enemyDelegate.size(); }

    // Calls every listener registered when the call starts with this entity; none: nothing.
    void DisableGO();

    void Awake() override;

private:
    void DropDeadOwners();
    std::vector<EnemyDelegate> calling_;  // reused, so a call makes no allocation once warm
    int depth_ = 0;
};
