#pragma once

#include <cstddef>
#include <vector>

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/scheduler/routine.h"

namespace platform {
class Collider2D;
class Entity;
}  // namespace platform

// A spell dragged from the skill book onto the battlefield. Its range trigger keeps the
// enemies inside it in enemiesInRange, each with a destroy listener that drops it again.
class Skill : public platform::Component {
public:
    int damage = 0;
    std::vector<platform::EntityRef> enemiesInRange;

    // Casts the skill; called once its mana has been paid.
    virtual void DoSkill() {}

    void OnEnemyDestroy(platform::Entity& enemy);
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
    void OnTriggerRoom(std::size_t colliders) override;
    void OnDestroy() override;

protected:
    // Disables and enables the range trigger so enemies already inside report entering again.
    void RefreshRange();
    // Waits until a physics step has reported what the refreshed trigger touches.
    platform::Routine WaitForRangeReport(double seconds);
    // Deals the damage once to every enemy in the list as it is now, dropping this skill's
    // listener from each first.
    void DamageEnemiesInRange(int amount);
    // The enemies in the list as it is now that are still there.
    std::vector<platform::Entity*> EnemiesNow() const;
    void StopListening(platform::Entity& enemy);
    void DestroyAfter(float seconds);

private:
    platform::Routine DestroyLater(float seconds);
};
