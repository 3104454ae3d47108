#pragma once

#include <vector>

#include "core/enums.h"
#include "towers/tower.h"

// A patch of ground, part of a level from its start, that hurts every enemy on
// it once a second and, by its kind, burns armour (fire), slows (ice) or marks
// the enemy green (poison). Traps keep working while the game is paused.
namespace Assets::Scripts::Entity::Tower {

class Trap : public TowerDefend::Tower {
public:
    TrapType trapType = TrapType::Poison;

    using TowerDefend::Tower::Shoot;
    // One tick on every enemy inside.
    void Shoot();

    void OnTriggerRoom(std::size_t colliders) override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;

private:
    void TintSprite(platform::Entity& enemy, bool green) const;
    std::vector<platform::EntityRef> tick_;  // the tick's copy of enemiesInRange
};

}  // namespace Assets::Scripts::Entity::Tower
