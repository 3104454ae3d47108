#pragma once

#include <cstddef>
#include <vector>

#include "enemies/enemy.h"

namespace platform {
class Collider2D;
}

// Explodes when it is deactivated, whatever the cause (death, the end of its road, the end of
// the level): every other enemy inside its range trigger takes 100 damage through its own armour.
class HellGuarder : public Enemy {
public:
    std::vector<platform::EntityRef> enemiesInRange;

    void OnEnable() override;
    void OnDisable() override;
    void OnEnemyDestroy(platform::Entity& enemy);

    // Reports of the range trigger, passed on by the HellGuarderRange on its child.
    void OnRangeEnter(platform::Collider2D& other);
    void OnRangeExit(platform::Collider2D& other);
    void OnRangeRoom(std::size_t colliders);

private:
    void Explode();
    std::vector<platform::EntityRef> victims_;  // the list as it was when the explosion started
};

// A hell guarder in a dragon's body: its own statistics, the same range and explosion.
class TyrantDragon : public HellGuarder {
public:
    void OnEnable() override;
};

// On the guarder's "Range" child, which holds the range trigger: the child is not tagged
// "Enemy", so towers never take the range for the enemy itself. Passes its reports up.
class HellGuarderRange : public platform::Component {
public:
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
    void OnTriggerRoom(std::size_t colliders) override;

private:
    HellGuarder* Guarder() const;
};
