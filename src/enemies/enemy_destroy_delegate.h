#pragma once

#include <cstddef>

#include "core/event.h"
#include "platform/entity/component.h"

namespace platform {
class Entity;
}

// One destroy listener: a member `void T::M(platform::Entity& enemy)` of a component, with the
// owner's entity as a weak owner, so a listener whose owner has been destroyed is never called.
using EnemyDelegate = EventHandler<platform::Entity&>;

// The destroy listeners of one enemy. Whoever keeps a reference to the enemy adds a listener
// and drops the enemy when it is called. The enemy never clears the list: a listener that is
// not removed stays across reuses of the pooled entity, and one added twice is called twice.
class EnemyDestroyDelegate : public platform::Component {
public:
    Event<platform::Entity&> enemyDelegate;

    // Appends; the same listener may be added twice.
    void Add(EnemyDelegate listener) { enemyDelegate.Subscribe(listener); }
    // Takes out the first entry naming the same member of the same object; absent: nothing.
    void Remove(const EnemyDelegate& listener) { enemyDelegate.UnSubscribe(listener); }
    bool Contains(const EnemyDelegate& listener) const { return enemyDelegate.Contains(listener); }
    std::size_t Count() const { return enemyDelegate.Count(); }

    // Calls every listener registered when the call starts with this entity; none: nothing.
    void DisableGO();

    void Awake() override;
};
